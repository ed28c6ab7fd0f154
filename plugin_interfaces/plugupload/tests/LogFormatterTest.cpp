/*
 * Checks LogFormatter through real widgets: what it leaves in a QTextEdit and where it puts a
 * QProgressBar. The fixture gives each test a fresh view and bar; a test streams text, types and
 * newlines into a formatter, then reads the view back as paragraphs with text, colour and weight.
 * Text stays pending until a newline, a type or the destructor writes it, so a test must end its
 * line or close the formatter's scope before it looks. A non-empty header takes a paragraph of its
 * own, which is why several tests index their results from 1.
 */
#include "plugin/upload/LogFormatter.h"

#include "Application.h"

#include <QProgressBar>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

using plugin::upload::LogFormatter;

namespace {

// One text block of the view. Colour and weight are those of its first fragment, so a format
// change in the middle of a line goes unseen.
struct Paragraph {
    QString text;
    QColor colour;
    bool bold;
};

class LogFormatterTest : public ::testing::Test {
protected:
    LogFormatterTest() {
        m_bar.setRange(0, 100);
        // An odd start value lets a test tell a bar that was left alone (7) from one that was
        // reset to 0 or moved.
        m_bar.setValue(7);
    }

    std::vector<Paragraph> paragraphs() const {
        std::vector<Paragraph> result;
        for (QTextBlock block = m_view.document()->begin(); block.isValid(); block = block.next()) {
            // An empty block has no fragment to ask, so its own character format stands in;
            // dereferencing the iterator there would be invalid.
            const QTextCharFormat format =
                block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
            result.push_back({block.text(), format.foreground().color(), format.fontWeight() == QFont::Bold});
        }
        return result;
    }

    std::vector<QString> texts() const {
        std::vector<QString> result;
        for (const Paragraph& paragraph : paragraphs()) {
            result.push_back(paragraph.text);
        }
        return result;
    }

    // Declared before the widgets because Qt needs an application object before any QWidget is
    // built; members are destroyed in reverse order, so it also outlives them.
    ApplicationFirst m_application;
    QTextEdit m_view;
    QProgressBar m_bar;
};

const QColor black(0, 0, 0);
const QColor grey(128, 128, 128);

} // namespace

TEST_F(LogFormatterTest, EmptyHeaderOnEmptyViewWritesOneSeparator) {
    LogFormatter log(&m_view, &m_bar, "");
    // With no header text only the separator, a paragraph holding one space, is written, and no
    // line of equals signs.
    EXPECT_EQ(texts(), std::vector<QString>{" "});
}

TEST_F(LogFormatterTest, HeaderAfterTextWritesSeparatorAndBoldLine) {
    m_view.setPlainText("earlier");
    LogFormatter log(&m_view, "Upload to Target");
    const std::vector<Paragraph> result = paragraphs();
    // Three paragraphs: the earlier text, the separator and the header. The assertion stops the
    // test before the indexing below could run past the end.
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[1].text, " ");
    EXPECT_FALSE(result[1].bold);
    EXPECT_EQ(result[2].text, "========== Upload to Target ==========");
    EXPECT_TRUE(result[2].bold);
}

TEST_F(LogFormatterTest, ToolOutputLinesAreTrimmedAndTheLastPercentageMovesTheBar) {
    {
        // The inner scope destroys the formatter before the view is read, so nothing can still be
        // pending.
        LogFormatter log(&m_view, &m_bar, "Upload");
        log << LogFormatter::Grey
            << std::string("  first line  \nwriting Progress: 40%\rwriting Progress: 55%  ") << '\n';
        log << "after" << '\n';
    }
    const std::vector<Paragraph> result = paragraphs();
    // The view shows a carriage return as a paragraph break.
    ASSERT_EQ(result.size(), 5u);
    // Trimming works on the pieces between newlines: this one loses the spaces on both sides,
    // while the last piece keeps its two trailing spaces, as result[3] shows.
    EXPECT_EQ(result[1].text, "first line");
    EXPECT_EQ(result[2].text, "writing Progress: 40%");
    EXPECT_EQ(result[3].text, "writing Progress: 55%  ");
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(result[i].colour, grey);
    }
    // The newline brought the type back to Plain.
    EXPECT_EQ(result[4].text, "after");
    EXPECT_EQ(result[4].colour, black);
    EXPECT_FALSE(result[4].bold);
    // Both 40% and 55% follow the last newline inside the string; the later one wins.
    EXPECT_EQ(m_bar.value(), 55);
}

TEST_F(LogFormatterTest, PercentageBeforeTheLastNewlineLeavesTheBar) {
    {
        LogFormatter log(&m_view, &m_bar, "Upload");
        // The string has its own newline and the streamed one follows, so the text after the last
        // inner newline is empty. That gives the empty third paragraph, and the 70% before it is
        // not looked at.
        log << std::string("Progress: 70%\n") << '\n';
    }
    EXPECT_EQ(texts(), (std::vector<QString>{"========== Upload ==========", "Progress: 70%", ""}));
    EXPECT_EQ(m_bar.value(), 7);
}

TEST_F(LogFormatterTest, PercentageTooLongForAnIntegerLeavesTheBar) {
    LogFormatter log(&m_view, &m_bar, "Upload");
    // Fourteen digits are far beyond a 32-bit int, whose maximum is 2147483647. The number must be
    // dropped, not wrapped or clamped to 100.
    log << "Progress: 99999999999999%" << '\n';
    EXPECT_EQ(m_bar.value(), 7);
}

TEST_F(LogFormatterTest, WithoutBarTextIsWrittenAllTheSame) {
    LogFormatter log(&m_view, "Upload");
    log << "Progress: 30%" << '\n';
    EXPECT_EQ(texts().back(), "Progress: 30%");
}

TEST_F(LogFormatterTest, EachTypeHasItsColour) {
    // Types are given as numbers, so the table also pins the order of the enumerators: renumbering
    // them fails here even if each name kept its colour.
    const struct {
        int type;
        QColor colour;
        bool bold;
    } cases[] = {{0, black, false},
                 {1, black, true},
                 {2, QColor(0, 128, 0), false},
                 {3, QColor(0, 0, 128), false},
                 {4, QColor(128, 128, 0), false},
                 {5, QColor(192, 0, 0), false},
                 {6, grey, false},
                 {7, black, false}};
    LogFormatter log(&m_view, "Colours");
    for (const auto& c : cases) {
        // Each round sets its type anew, since the newline at the end of the previous one went
        // back to Plain.
        log << static_cast<LogFormatter::LogMessageType>(c.type) << "type " << std::to_string(c.type) << '\n';
    }
    const std::vector<Paragraph> result = paragraphs();
    // Eight cases plus the header make nine paragraphs, so case i is found at i + 1.
    ASSERT_EQ(result.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(result[i + 1].colour, cases[i].colour);
        EXPECT_EQ(result[i + 1].colour.alpha(), 255);
        EXPECT_EQ(result[i + 1].bold, cases[i].bold);
    }
}

TEST_F(LogFormatterTest, TextStaysPendingUntilNewlineOrType) {
    LogFormatter log(&m_view, "Pending");
    // Pieces of different kinds join into one line. The path must appear bare, whereas a standard
    // stream would put quotes around it.
    log << "one " << std::filesystem::path("/tmp/image") << ' ' << QString("three");
    // Only the header is in the view so far; setting a type below writes the pending text without
    // any newline.
    EXPECT_EQ(texts().size(), 1u);
    log << LogFormatter::Red;
    EXPECT_EQ(texts().back(), "one /tmp/image three");
}

TEST_F(LogFormatterTest, DestructorWritesPendingText) {
    {
        LogFormatter log(&m_view, "Pending");
        log << "last words";
    }
    // No newline or type was sent, so only the destructor can have written this.
    EXPECT_EQ(texts().back(), "last words");
}

TEST_F(LogFormatterTest, OutputThatLooksLikeHtmlIsShownAsWritten) {
    LogFormatter log(&m_view, "Build");
    log << LogFormatter::Grey << "std::vector<b>x</b> &lt; <img src=\"/etc/passwd\">" << '\n';
    // Tags and entities must come through literally: the view may neither turn "&lt;" into "<" nor
    // treat the img tag as an image to load.
    EXPECT_EQ(texts().back(), "std::vector<b>x</b> &lt; <img src=\"/etc/passwd\">");
}

TEST_F(LogFormatterTest, StringsEndAtTheirFirstZeroByte) {
    LogFormatter log(&m_view, "Build");
    // The length is passed because a plain literal would already end at the zero byte: 7 + 1 + 6 =
    // 14 characters, of which the 7 before the zero are shown.
    log << std::string("visible\0hidden", 14) << '\n';
    EXPECT_EQ(texts().back(), "visible");
}

// A character of several bytes may come a byte at a time, or part in a
// character and part in a string: it is shown whole.
TEST_F(LogFormatterTest, AMultiByteCharacterStreamedInPiecesIsShownWhole) {
    LogFormatter log(&m_view, "Build");
    // In UTF-8 "ü" and "ß" take two bytes each, so decoding every char by itself would give broken
    // characters.
    for (const char byte : std::string("Grüße"))
        log << byte;
    log << '\n';
    const std::string euro = "€";
    // The euro sign has three bytes: one arrives as a char, the other two at the start of a
    // string.
    log << euro[0] << euro.substr(1) << " 5" << '\n';
    EXPECT_EQ(texts().at(texts().size() - 2), QString::fromUtf8("Grüße"));
    EXPECT_EQ(texts().back(), QString::fromUtf8("€ 5"));
}

TEST_F(LogFormatterTest, ClearEmptiesTheView) {
    LogFormatter log(&m_view, "Build");
    log << LogFormatter::Red << "error" << '\n';
    log.clear();
    log << "fresh" << '\n';
    const std::vector<Paragraph> result = paragraphs();
    // Both the header and the red line are gone, and "fresh" takes the first paragraph with no
    // empty one before it.
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].text, "fresh");
    EXPECT_EQ(result[0].colour, black);
}

TEST_F(LogFormatterTest, CopyWritesToTheSameView) {
    LogFormatter log(&m_view, "Build");
    log << LogFormatter::Green << "shared";
    {
        LogFormatter copy(log);
        // The newline goes only to the copy, yet the text streamed into the original must end up
        // in the view, still green.
        copy << '\n';
    }
    const std::vector<Paragraph> result = paragraphs();
    EXPECT_EQ(result.back().text, "shared");
    EXPECT_EQ(result.back().colour, QColor(0, 128, 0));
}

TEST_F(LogFormatterTest, WithoutViewNothingHappens) {
    LogFormatter log(nullptr, &m_bar, "Header");
    log << LogFormatter::Grey << "Progress: 50%" << '\n';
    log.clear();
    // The text holds a percentage and a bar was given, but without a view the bar stays put too.
    EXPECT_EQ(m_bar.value(), 7);
}
