/*
 * Checks that a text becomes a one-line name: line breaks, tabs and control characters turn into
 * blanks, the pair "\r\n" into a single one, while umlauts and characters beyond 16 bits stay.
 */
#include "util/OneLineName.h"

#include <gtest/gtest.h>

namespace {

TEST(OneLineName, EveryLineBreakTabAndControlCharacterIsABlank) {
    const std::pair<QString, QString> cases[] = {
        {"Step 1", "Step 1"},
        {"Line one\nLine two", "Line one Line two"},
        {"a\r\nb\rc", "a b c"},
        {"third\tline with tab ", "third line with tab "},
        {QString::fromUtf16(u"a\u0001b\u007fc\u0085d\u2028e\u2029f"), "a b c d e f"},
        {QString::fromUtf16(u"gr\u00fcn \u20ac \U0001F600"),
         QString::fromUtf16(u"gr\u00fcn \u20ac \U0001F600")},
        {"", ""},
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ(util::oneLineName(text), name) << text.toStdString();
}

} // namespace
