// The German help names blocks and devices as the German library does: the
// block's page, the contents, the device's list and the pages written by hand.

#include "testing/BuildTree.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace german_help_testing {
namespace {

std::string installed(const std::filesystem::path& relative) {
    std::ifstream file(testing_support::stagedDataDir() / relative);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct GermanName {
    const char* page;
    const char* english;
    // As the library shows it in German (data/translations/global.xml).
    const char* german;
};

class GermanHelp : public ::testing::TestWithParam<GermanName> {};

TEST_P(GermanHelp, NamesTheBlockAsTheLibraryDoes) {
    const GermanName& block = GetParam();
    const std::string link = std::string("blocks/") + block.page + "\">";
    EXPECT_NE(installed("help/de/blocks/" + std::string(block.page))
                  .find(std::string("<h1>") + block.german + "</h1>"),
              std::string::npos);
    EXPECT_NE(installed("help/de/index.html").find(link + block.german + "</a>"), std::string::npos);
    EXPECT_NE(installed("help/de/devices/Generic.html").find(link + block.german + "</a>"),
              std::string::npos);
    EXPECT_NE(installed("help/en/index.html").find(link + block.english + "</a>"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Blocks, GermanHelp,
                         ::testing::Values(GermanName{"ZEB_GmbH_Input_Interface.html", "Input Interface",
                                                      "Eingangsschnittstelle"},
                                           GermanName{"ZEB_GmbH_Output_Interface.html", "Output Interface",
                                                      "Ausgangsschnittstelle"},
                                           GermanName{"ZEB_GmbH_Constant.html", "Constant", "Konstante"}),
                         [](const ::testing::TestParamInfo<GermanName>& info) {
                             std::string name = info.param.english;
                             std::erase(name, ' ');
                             return name;
                         });

TEST(GermanHelp, DescribesConnectorsAndNamesTheGenericDeviceInGerman) {
    const std::string arcSine = installed("help/de/blocks/ZEB_GmbH_Arc_Sine.html");
    EXPECT_NE(arcSine.find("Der Wert. Muss in [-1, 1] liegen."), std::string::npos)
        << "the bracketed range kept";
    EXPECT_NE(arcSine.find(">Allgemein</a>"), std::string::npos);
}

TEST(GermanHelp, PagesWrittenByHandNameTheInterfaceBlocksInGerman) {
    const std::string conditions = installed("help/de/conditions.html");
    for (const char* english : {"Input Interface", "Output Interface", "Input-Interface", "Output-Interface"})
        EXPECT_EQ(conditions.find(english), std::string::npos) << english;
    EXPECT_NE(conditions.find("Eingangsschnittstelle"), std::string::npos);
    EXPECT_NE(conditions.find("Ausgangsschnittstelle"), std::string::npos);
}

} // namespace
} // namespace german_help_testing
