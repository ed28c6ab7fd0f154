// The code viewer's colouring of C source, read back from the formats the
// highlighter left on each line of the document.

#include "tolvane/gui/CodeEdit.h"
#include "tolvane/gui/CodeViewDialog.h"
#include "zeb_qt_testing/Application.h"

#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// How a span of a line looks: its colour, bold and italic.
struct Look {
    QColor colour;
    bool bold = false;
    bool italic = false;
    bool operator==(const Look&) const = default;
};

// Lets a failed comparison print a readable look, such as #ff0000 for an integer.
std::ostream& operator<<(std::ostream& stream, const Look& look) {
    return stream << look.colour.name().toStdString() << (look.bold ? " bold" : "")
                  << (look.italic ? " italic" : "");
}

// The look of every character of `span` on line `line`, which must all agree.
Look lookOf(const QTextDocument& document, int line, const QString& span) {
    const QTextBlock block = document.findBlockByNumber(line);
    // The first occurrence on the line counts, so a span's text must not also occur earlier in
    // another role.
    const qsizetype start = block.text().indexOf(span);
    EXPECT_GE(start, 0) << span.toStdString();
    Look found{QColor(Qt::black)};
    bool first = true;
    for (qsizetype at = start; at < start + span.size(); ++at) {
        // A character that no format range covers counts as plain black.
        Look here{QColor(Qt::black)};
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            // Ranges are half open: start 15 and length 2 cover characters 15 and 16.
            if (at >= range.start && at < range.start + range.length)
                here = {range.format.foreground().color(), range.format.fontWeight() == QFont::Bold,
                        range.format.fontItalic()};
        }
        // Each character is compared with the one before it, so a change of look inside the span
        // is reported where it happens.
        if (!first) {
            EXPECT_EQ(here, found) << span.toStdString() << " at " << at;
        }
        found = here;
        first = false;
    }
    return found;
}

// These looks repeat the formats set in the Highlighter constructor and must change with them.
const Look keyword{QColor(Qt::darkBlue), true};
const Look comment{QColor(Qt::blue)};
const Look integer{QColor(Qt::red)};
const Look decimal{QColor(Qt::magenta)};
const Look quotation{QColor(Qt::darkGreen)};
// Shares its blue with comments; only the italics tell them apart.
const Look function{QColor(Qt::blue), false, true};
const Look directive{QColor(Qt::darkMagenta)};
const Look plain{QColor(Qt::black)};

struct Span {
    int line;
    const char* text;
    Look look;
};

TEST(CodeViewer, ColoursCSource) {
    const char* const source = "#include \"vn/runtime.h\"\n"
                               "static int x = 42; // the answer\n"
                               "/* a comment\n"
                               "   that ends here */ int y = 3.25;\n"
                               "void step(void) { printf(\"%d\\n\", x); }\n"
                               "unsigned long counter_7;\n"
                               "  #  define LIMIT 10\n";
    tolvane::gui::CodeEdit editor;
    // The formats are read right after this with no event loop in between, so the colouring has to
    // be done when the call returns.
    editor.setPlainText(QString::fromLatin1(source));
    const QTextDocument& document = *editor.document();
    const std::vector<Span> spans = {
        {0, "#include", directive},
        {0, "\"vn/runtime.h\"", quotation},
        {1, "static", keyword},
        {1, "int", keyword},
        {1, "x =", plain},
        {1, "42", integer},
        {1, "// the answer", comment},
        {2, "/* a comment", comment},
        {3, "   that ends here */", comment},
        {3, "int", keyword},
        {3, "3.25", decimal},
        {4, "void", keyword},
        {4, "step", function},
        {4, "printf", function},
        {4, "\"%d\\n\"", quotation},
        {5, "unsigned", keyword},
        {5, "long", keyword},
        {5, "counter_7", plain},
        {6, "  #  define", directive},
        {6, "10", integer},
    };
    for (const Span& span : spans)
        EXPECT_EQ(lookOf(document, span.line, QString::fromLatin1(span.text)), span.look)
            << "line " << span.line << ": " << span.text;
}

TEST(CodeViewer, IsReadOnlyAndFilledByItsEditor) {
    tolvane::gui::CodeViewDialog dialog;
    dialog.setText(QStringLiteral("int main(void)\n{\n    /* nothing */\n    return 0;\n}\n"));
    // Qt holds back the resize event of a hidden widget until it is shown, so the editor takes the
    // dialog's size only here.
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(600, 400));
    EXPECT_TRUE(dialog.editor()->isReadOnly());
    EXPECT_EQ(dialog.editor()->geometry(), dialog.rect());
    // The dialog is visible now, so its resizeEvent runs within this call.
    dialog.resize(500, 300);
    EXPECT_EQ(dialog.editor()->size(), QSize(500, 300));
    EXPECT_EQ(dialog.editor()->toPlainText().left(8), "int main");
    zeb_qt_testing::saveScreenshot(dialog, "code_viewer");
}

} // namespace
