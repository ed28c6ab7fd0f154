#include "tolvane/graphics/LineEdit.h"

#include "testing/CapturedLog.h"
#include "tolvane/Actions.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMimeData>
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

// What the clipboard holds when Ctrl+V is pressed, and the text it gives.
struct PasteCase {
    const char* name;
    bool multiLine;
    // Null for a clipboard that holds nothing.
    const char* text;
    const char* html;
    const char* expected;
};

class LineEditPaste : public LineEditInAView, public ::testing::WithParamInterface<PasteCase> {};

// Ctrl+V pastes plain text only, and nothing from a clipboard without text.
// The toolkit's own paste crashes on an empty X11 clipboard, so the suite runs
// these once more under a virtual X server.
TEST_P(LineEditPaste, PastesPlainTextOnly) {
    const PasteCase& c = GetParam();
    show(true, c.multiLine);
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.clear();
    if (c.text || c.html) {
        auto* data = new QMimeData;
        if (c.text)
            data->setText(QString::fromUtf8(c.text));
        if (c.html)
            data->setHtml(QString::fromUtf8(c.html));
        clipboard.setMimeData(data);
    }
    QTest::keyClick(m_view.viewport(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_editor->toPlainText().toStdString(), c.expected);
    EXPECT_EQ(m_editor->text().toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clipboards, LineEditPaste,
    ::testing::Values(PasteCase{"Empty", false, nullptr, nullptr, "Pump"},
                      PasteCase{"EmptyMultiLine", true, nullptr, nullptr, "Pump"},
                      PasteCase{"Text", false, "Tank", nullptr, "PumpTank"},
                      PasteCase{"RichTextAsPlainText", false, "Tank", "<b>Tank</b>", "PumpTank"},
                      PasteCase{"HtmlOnly", false, nullptr, "<b>Tank</b>", "Pump"},
                      PasteCase{"LinesOnOneLine", false, "a\nb", nullptr, "Pumpa b"},
                      PasteCase{"LinesInAMultiLineEdit", true, "a\nb", nullptr, "Pumpa\nb"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
