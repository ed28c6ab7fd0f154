#include "tolvane/graphics/LineEdit.h"

#include "testing/CapturedLog.h"
#include "tolvane/Actions.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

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
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
        // A virtual X server without a window manager makes no window active;
        // the toolkit's own activation is what the scene needs to hand keys to
        // its focus item.
        QApplication::setActiveWindow(&m_view);
        ASSERT_TRUE(m_view.isActiveWindow());
        m_editor->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(m_editor->isEditing());
        QTest::keyClick(m_view.viewport(), Qt::Key_End);
    }
    void key(Qt::Key key) { QTest::keyClick(m_view.viewport(), key); }
    // Where the editor's text ends, in the view.
    QPoint endOfText() const {
        const QRectF bounds = m_editor->boundingRect();
        return m_view.mapFromScene(m_editor->mapToScene(QPointF(bounds.right() - 1, bounds.center().y())));
    }
    // Drags `data` from outside onto the end of the editor's text and drops it.
    void drop(const QMimeData& data) {
        QDragEnterEvent enter(endOfText(), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_view.viewport(), &enter);
        QDragMoveEvent move(endOfText(), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_view.viewport(), &move);
        QDropEvent dropped(endOfText(), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_view.viewport(), &dropped);
    }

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

// A drop on an editor that does not edit starts an edit, which commits the
// text as any other.
TEST_F(LineEditInAView, ADropOnAnIdleEditorStartsAnEdit) {
    show(true, false);
    m_editor->clearFocus();
    ASSERT_FALSE(m_editor->isEditing());
    QMimeData data;
    data.setText("Tank");
    drop(data);
    EXPECT_TRUE(m_editor->isEditing());
    EXPECT_EQ(m_editor->text(), "PumpTank");
    m_editor->clearFocus();
    EXPECT_EQ(m_editor->committed, QStringList{"PumpTank"});
}

// What the clipboard holds when the editor pastes, and the text it gives.
struct PasteCase {
    const char* name;
    bool multiLine;
    // Null for a clipboard that holds nothing.
    const char* text;
    const char* html;
    const char* expected;
};

// Null for data that hold nothing.
QMimeData* mimeData(const PasteCase& c) {
    if (!c.text && !c.html)
        return nullptr;
    auto* data = new QMimeData;
    if (c.text)
        data->setText(QString::fromUtf8(c.text));
    if (c.html)
        data->setHtml(QString::fromUtf8(c.html));
    return data;
}

// Chooses `entry` of the context menu that the editor opens on a right click
// where it is enabled, once the menu is shown, and closes the menu; the
// clipboard may be emptied in between, as when its owner quits.
class MenuChoice : public QObject {
public:
    MenuChoice(QString entry, bool emptyTheClipboard)
        : m_entry(std::move(entry)), m_emptyTheClipboard(emptyTheClipboard) {
        qApp->installEventFilter(this);
    }
    ~MenuChoice() override { qApp->removeEventFilter(this); }
    bool chosen() const { return m_chosen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu && event->type() == QEvent::Show)
            QMetaObject::invokeMethod(menu, [this, menu] { choose(*menu); }, Qt::QueuedConnection);
        return false;
    }

private:
    void choose(QMenu& menu) {
        if (m_emptyTheClipboard)
            QGuiApplication::clipboard()->clear();
        for (QAction* action : menu.actions()) {
            if (action->isEnabled() &&
                action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0) == m_entry)
                action->trigger();
        }
        menu.close();
        m_chosen = true;
    }

    const QString m_entry;
    const bool m_emptyTheClipboard;
    bool m_chosen = false;
};

// The ways to paste into the editor, each given the data to paste.
enum class PasteBy { Key, ContextMenu, ContextMenuOnceEmptied, Drop };

class LineEditPaste : public LineEditInAView, public ::testing::WithParamInterface<PasteCase> {
protected:
    void paste(PasteBy by, QMimeData* data) {
        QClipboard& clipboard = *QGuiApplication::clipboard();
        clipboard.clear();
        if (data && by != PasteBy::Drop)
            clipboard.setMimeData(data);
        switch (by) {
        case PasteBy::Key:
            QTest::keyClick(m_view.viewport(), Qt::Key_V, Qt::ControlModifier);
            break;
        case PasteBy::ContextMenu:
        case PasteBy::ContextMenuOnceEmptied: {
            MenuChoice choice(QStringLiteral("Paste"), by == PasteBy::ContextMenuOnceEmptied);
            QContextMenuEvent event(QContextMenuEvent::Mouse, endOfText(), m_view.viewport()->mapToGlobal(endOfText()));
            QApplication::sendEvent(m_view.viewport(), &event);
            ASSERT_TRUE(QTest::qWaitFor([&] { return choice.chosen(); }));
            break;
        }
        case PasteBy::Drop: {
            const std::unique_ptr<QMimeData> dropped(data ? data : new QMimeData);
            drop(*dropped);
            break;
        }
        }
    }

    void expectPasted(PasteBy by, const char* expected) {
        const PasteCase& c = GetParam();
        show(true, c.multiLine);
        paste(by, mimeData(c));
        EXPECT_EQ(m_editor->toPlainText().toStdString(), expected);
        EXPECT_EQ(m_editor->text().toStdString(), expected);
    }
};

// Every way to paste takes plain text only, and nothing from a clipboard
// without text. The toolkit's own paste crashes on an empty X11 clipboard, so
// the suite runs these once more under a virtual X server.
TEST_P(LineEditPaste, ByKeyPastesPlainTextOnly) {
    expectPasted(PasteBy::Key, GetParam().expected);
}

TEST_P(LineEditPaste, ByContextMenuPastesPlainTextOnly) {
    expectPasted(PasteBy::ContextMenu, GetParam().expected);
}

TEST_P(LineEditPaste, ByContextMenuPastesNothingOnceTheClipboardIsEmpty) {
    expectPasted(PasteBy::ContextMenuOnceEmptied, "Pump");
}

TEST_P(LineEditPaste, ByDropPastesPlainTextOnly) {
    expectPasted(PasteBy::Drop, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clipboards, LineEditPaste,
    ::testing::Values(PasteCase{"Empty", false, nullptr, nullptr, "Pump"},
                      PasteCase{"EmptyMultiLine", true, nullptr, nullptr, "Pump"},
                      PasteCase{"Text", false, "Tank", nullptr, "PumpTank"},
                      PasteCase{"RichTextAsPlainText", false, "Tank", "<b>Tank</b>", "PumpTank"},
                      PasteCase{"HtmlOnly", false, nullptr, "<b>Tank</b>", "Pump"},
                      PasteCase{"LinesOnOneLine", false, "a\nb", nullptr, "Pumpa b"},
                      PasteCase{"ControlCharactersOnOneLine", false, "a\tb\r\nc\x01\xE2\x80\xA8" "d", nullptr,
                                "Pumpa b c  d"},
                      PasteCase{"LinesInAMultiLineEdit", true, "a\nb", nullptr, "Pumpa\nb"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
