// The text the project writer makes stays byte for byte what it was: the
// saves of the test data's demonstrations and of a large generated project
// are compared with the saves kept from the writer that built a whole document.
#include "testing/LargeProjects.h"
#include "testing/ProjectFiles.h"

#include <QCryptographicHash>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    std::ostringstream text;
    text << input.rdbuf();
    return text.str();
}

// The save of a project read from `text`; it is kept in the test's output
// directory under `name`, for a person to compare.
std::string saved(const std::string& text, const std::string& name) {
    util::XmlSerializer serializer;
    const auto project = project_file::read(*project_file::parseText(serializer, text));
    const std::string written =
        project_file::text(serializer, project_file::write(serializer, project).get());
    const std::filesystem::path directory = testing_support::testOutputDir() / "ProjectSaveForm";
    std::filesystem::create_directories(directory);
    std::ofstream(directory / name, std::ios::binary) << written;
    return written;
}

class ProjectSaveForm : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { project_file::loadInstalledTables(project_file::installedData()); }
};

TEST_P(ProjectSaveForm, OfAnExampleIsAsBefore) {
    const std::string text = readFile(project_file::fixture(GetParam()));
    EXPECT_EQ(saved(text, GetParam()), readFile(project_file::fixture("saved") / GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Examples, ProjectSaveForm, ::testing::Values("Blink.xml", "PIControl.xml"),
                         [](const auto& info) { return info.param.substr(0, info.param.find('.')); });

// Its 24 MB are kept as their digest.
TEST_F(ProjectSaveForm, OfALargeProjectIsAsBefore) {
    const std::string text = large_projects::projectFile(
        {.subprograms = large_projects::mainSubprogram(large_projects::additionChain(10000))});
    const std::string written = saved(text, "large.xml");
    EXPECT_EQ(written.size(), 24445537u);
    EXPECT_EQ(QCryptographicHash::hash(QByteArrayView(written.data(), qsizetype(written.size())),
                                       QCryptographicHash::Sha256)
                  .toHex()
                  .toStdString(),
              "0705c24c0c558840194176635e3c323cff82b39d88da6afff3e75d82332fbd38");
}

} // namespace
