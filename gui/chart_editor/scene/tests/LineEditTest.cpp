#include "tolvane/graphics/LineEdit.h"

#include "testing/CapturedLog.h"
#include "tolvane/Actions.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A text editor of the library's own with a model of one string, shown in a
// view of its own.
class RecordingLineEdit : public tolvane::graphics::LineEdit {
public:
    RecordingLineEdit(const QString& text, bool acceptable)
        : LineEdit(nullptr, text), m_acceptable(acceptable) {}
    bool isAcceptable() override { return m_acceptable; }
    void commit() override { committed << text(); }
    QStringList committed;

private:
    const bool m_acceptable;
};

class LineEditInAView : public ::testing::Test {
protected:
    void show(bool acceptable, bool multiLine) {
        m_editor = new RecordingLineEdit("Pump", acceptable);
        m_editor->setMultiLine(multiLine);
        m_scene.addItem(m_editor);
        m_view.resize(300, 200);
        m_view.show();
        QApplication::setActiveWindow(&m_view);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_view));
        m_editor->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(m_editor->isEditing());
        QTest::keyClick(m_view.viewport(), Qt::Key_End);
    }
    void key(Qt::Key key) { QTest::keyClick(m_view.viewport(), key); }

    QGraphicsScene m_scene;
    QGraphicsView m_view{&m_scene};
    RecordingLineEdit* m_editor = nullptr;
};

TEST(LineEditElision, EndsWhenNotEvenTheDotsFit) {
    RecordingLineEdit editor("Pump", true);
    editor.setMaximumWidth(2);
    EXPECT_EQ(editor.toPlainText(), "...");
    editor.setMaximumWidth(-1);
    EXPECT_EQ(editor.toPlainText(), "Pump");
}

TEST_F(LineEditInAView, ReturnInAMultiLineEditBreaksTheLineAndEscapeRevertsButKeepsEditing) {
    show(true, true);
    QTest::keyClicks(m_view.viewport(), "s");
    key(Qt::Key_Return);
    QTest::keyClicks(m_view.viewport(), "Fan");
    EXPECT_TRUE(m_editor->isEditing());
    EXPECT_EQ(m_editor->text(), "Pumps\nFan");
    key(Qt::Key_Escape);
    EXPECT_TRUE(m_editor->isEditing());
    EXPECT_EQ(m_editor->text(), "Pump");
    m_editor->clearFocus();
    EXPECT_TRUE(m_editor->committed.isEmpty());
}

TEST_F(LineEditInAView, LosingTheFocusCommitsAChangedText) {
    show(true, false);
    QTest::keyClicks(m_view.viewport(), "s");
    m_editor->clearFocus();
    EXPECT_EQ(m_editor->committed, QStringList{"Pumps"});
    EXPECT_FALSE(tolvane::Actions::singleton().cutAction.shortcut().isEmpty());
}

TEST_F(LineEditInAView, ARefusedTextIsLoggedAndReverted) {
    testing_support::CapturedLog log;
    show(false, false);
    QTest::keyClicks(m_view.viewport(), "s");
    key(Qt::Key_Return);
    EXPECT_TRUE(m_editor->committed.isEmpty());
    EXPECT_EQ(m_editor->text(), "Pump");
    EXPECT_EQ(m_editor->toPlainText(), "Pump");
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find("The value \"Pumps\" is not acceptable."), std::string::npos)
        << log.lines().back();
}

} // namespace
