// The installed page of a block whose dialog sets how many operands it shows
// (the block shows two of its eight summands when placed): the page says
// which inputs a new block shows, that the others are hidden, and names the
// dialog's setting as the dialog labels it in the page's language (the
// block's own translation table, in its installed description).

#include "testing/BuildTree.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>

namespace {

std::string installed(const std::filesystem::path& relative) {
    std::ifstream file(testing_support::stagedDataDir() / relative);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The dialog's label for `key` in the language, from the unit's translations.
std::string dialogLabel(const std::string& unit, const std::string& key, const std::string& language) {
    if (language == "en")
        return key;
    const std::string description = installed("units/" + unit + ".unit/unit.xml");
    const std::regex item("<tr:item tr:key=\"" + key + "\"><tr:translation tr:lang=\"" + language +
                          "\">([^<]*)</tr:translation>");
    std::smatch match;
    return std::regex_search(description, match, item) ? match[1].str() : std::string();
}

struct OperandsPage {
    const char* unit;
    const char* page;
    const char* countKey;
    // What the page says a new block shows, in English and in German.
    const char* shown;
    const char* shownDe;
};

class VariadicBlockPage : public ::testing::TestWithParam<OperandsPage> {};

TEST_P(VariadicBlockPage, SaysHowTheHiddenOperandsAppear) {
    const OperandsPage& block = GetParam();
    for (const std::string language : {"en", "de"}) {
        SCOPED_TRACE(language);
        const std::string page = installed("help/" + language + "/blocks/" + block.page);
        EXPECT_NE(page.find(language == "en" ? block.shown : block.shownDe), std::string::npos);
        EXPECT_NE(page.find(language == "en" ? "The other inputs are hidden" : "Die übrigen Eingänge sind verborgen"),
                  std::string::npos);
        const std::string label = dialogLabel(block.unit, block.countKey, language);
        ASSERT_FALSE(label.empty());
        EXPECT_NE(page.find(label), std::string::npos) << label;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, VariadicBlockPage,
    ::testing::Values(OperandsPage{"Addition", "ZEB_GmbH_Addition.html", "Number of summands",
                                   "A new block shows summand1 and summand2 on the sheet",
                                   "Ein neuer Block zeigt auf dem Blatt summand1 und summand2"},
                      OperandsPage{"Subtraction", "ZEB_GmbH_Subtraction.html", "Number of minuends",
                                   "A new block shows subtrahend and minuend1 on the sheet",
                                   "Ein neuer Block zeigt auf dem Blatt subtrahend und minuend1"}),
    [](const ::testing::TestParamInfo<OperandsPage>& info) { return std::string(info.param.unit); });

} // namespace
