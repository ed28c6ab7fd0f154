#include "zeb/qt/UndoAction.h"

#include "zeb/qt/UndoCommand.h"
#include "zeb_qt_testing/Application.h"

#include <QKeySequence>
#include <QUndoGroup>
#include <QUndoStack>
#include <gtest/gtest.h>

using zeb::qt::UndoAction;

namespace {

// A command that counts its runs, named in the stack by `text` and in the
// actions by `actionText`.
class CountingCommand : public zeb::qt::UndoCommand {
public:
    CountingCommand(const QString& text, const QString& actionText, int& value)
        : m_actionText(actionText), m_value(value) {
        setText(text);
    }
    void redo() override { ++m_value; }
    void undo() override { --m_value; }
    QString actionText() const override { return m_actionText; }

private:
    QString m_actionText;
    int& m_value;
};

class UndoActionTest : public ::testing::Test {
protected:
    UndoActionTest() { zeb_qt_testing::useLanguage(QStringLiteral("en")); }
    ~UndoActionTest() override { zeb_qt_testing::useLanguage(QStringLiteral("en")); }

    void push(QUndoStack& stack, const QString& text, const QString& actionText = QString()) {
        stack.push(new CountingCommand(text, actionText, m_value));
    }

    int m_value = 0;
};

} // namespace

TEST_F(UndoActionTest, LabelsNameTheCommandAndFollowTheStack) {
    QUndoStack stack;
    UndoAction* undo = UndoAction::createUndoAction(&stack, &stack);
    UndoAction* redo = UndoAction::createRedoAction(&stack, &stack);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), "Undo");
    EXPECT_EQ(redo->text(), "Redo");
    EXPECT_EQ(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    EXPECT_EQ(redo->shortcut(), QKeySequence(QKeySequence::Redo));

    push(stack, QStringLiteral("Move"));
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), "Undo Move");
    EXPECT_FALSE(redo->isEnabled());

    undo->trigger();
    EXPECT_EQ(m_value, 0);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), "Undo");
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(redo->text(), "Redo Move");

    zeb_qt_testing::useLanguage(QStringLiteral("de"));
    EXPECT_EQ(redo->text(), "Wiederherstellen Move");
    EXPECT_EQ(undo->text(), "Rückgängig");
    redo->trigger();
    EXPECT_EQ(m_value, 1);
    EXPECT_EQ(undo->text(), "Rückgängig Move");
}

TEST_F(UndoActionTest, ACommandMayNameItselfForTheActions) {
    QUndoStack stack;
    UndoAction* undo = UndoAction::createUndoAction(&stack, &stack);
    UndoAction* redo = UndoAction::createRedoAction(&stack, &stack);
    push(stack, QStringLiteral("Move 3 blocks"), QStringLiteral("Move"));
    push(stack, QStringLiteral("Rename"));
    EXPECT_EQ(undo->text(), "Undo Rename");
    stack.undo();
    EXPECT_EQ(undo->text(), "Undo Move");
    EXPECT_EQ(redo->text(), "Redo Rename");
    stack.undo();
    EXPECT_EQ(redo->text(), "Redo Move");
}

// A command's text holds what the user typed: an "&" in it is no mnemonic.
TEST_F(UndoActionTest, AnAmpersandInACommandTextShowsAsWritten) {
    QUndoStack stack;
    UndoAction* undo = UndoAction::createUndoAction(&stack, &stack);
    UndoAction* redo = UndoAction::createRedoAction(&stack, &stack);
    push(stack, QStringLiteral("Set transition condition to \"a && (b <\""));
    EXPECT_EQ(undo->text(), "Undo Set transition condition to \"a &&&& (b <\"");
    EXPECT_EQ(undo->iconText(), "Undo Set transition condition to \"a && (b <\"") << "as the menu shows it";
    push(stack, QStringLiteral("Move"), QStringLiteral("Move R&D"));
    stack.undo();
    EXPECT_EQ(redo->iconText(), "Redo Move R&D");
}

TEST_F(UndoActionTest, AGroupActionFollowsTheActiveStack) {
    QUndoGroup group;
    QUndoStack first(&group);
    QUndoStack second(&group);
    UndoAction* undo = UndoAction::createUndoAction(&group, &group);
    UndoAction* redo = UndoAction::createRedoAction(&group, &group);
    push(first, QStringLiteral("Move"), QStringLiteral("Move block"));
    push(second, QStringLiteral("Delete"));
    EXPECT_FALSE(undo->isEnabled());

    group.setActiveStack(&first);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), "Undo Move block");
    group.setActiveStack(&second);
    EXPECT_EQ(undo->text(), "Undo Delete");
    undo->trigger();
    EXPECT_EQ(m_value, 1);
    EXPECT_EQ(redo->text(), "Redo Delete");
    EXPECT_EQ(first.index(), 1);
}

TEST_F(UndoActionTest, WithoutAStackTheActionOnlyReads) {
    UndoAction* undo = UndoAction::createUndoAction(static_cast<QUndoStack*>(nullptr), nullptr);
    EXPECT_EQ(undo->text(), "Undo");
    undo->trigger();
    delete undo;
}
