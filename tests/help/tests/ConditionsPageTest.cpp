// The help page on transition conditions, as installed, against the chart's
// own reading of a condition: every example the page accepts is a condition
// the transition after a step takes, and reads as the bracketed form the page
// gives beside it; every example it refuses is one the transition cannot
// read. The examples read the global variables and the interface blocks of
// tests/help/data/conditions.xml.

#include "../../../core/sfc/expr/tests/ExprTestSupport.h"
#include "orvogen/model/Project.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCTransition.h"
#include "testing/BuildTree.h"
#include "testing/ProjectFiles.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Example {
    std::string condition;
    bool accepted;
    // What the page says the condition means, fully bracketed; may be empty.
    std::string bracketed;

    bool operator==(const Example&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const Example& example) {
    return stream << (example.accepted ? "accepted " : "refused ") << example.condition;
}

std::string installedPage(const std::string& language, const std::string& page) {
    std::ifstream file(testing_support::stagedDataDir() / "help" / language / page);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string unescaped(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#x27;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities)
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), character);
    return text;
}

// The page's examples: <code class="accepted">...</code> and
// <code class="refused">...</code>, in the order of the page, each accepted
// one with the <code class="same">...</code> that follows it in its row.
std::vector<Example> examples(const std::string& page) {
    static const std::regex code(R"re(<code class="(accepted|refused|same)">([^<]*)</code>)re");
    std::vector<Example> found;
    for (auto match = std::sregex_iterator(page.begin(), page.end(), code); match != std::sregex_iterator();
         ++match) {
        const std::string kind = (*match)[1];
        if (kind == "same" && !found.empty())
            found.back().bracketed = unescaped((*match)[2]);
        else
            found.push_back({unescaped((*match)[2]), kind == "accepted", {}});
    }
    return found;
}

class ConditionsPage : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { project_file::loadInstalledTables(testing_support::stagedDataDir()); }

    ConditionsPage() {
        const auto document =
            project_file::parse(m_running, testing_support::sourceDir() / "tests/help/data/conditions.xml");
        m_project = project_file::read(*document);
        const auto chart = orvogen::model::Project::sfcModelFromIterator(m_project->getSFCModelsBegin());
        m_transition = std::dynamic_pointer_cast<orvogen::sfc::SFCTransition>(chart->getRootItem()->getNext());
    }

    // The condition as the transition after the first step reads it.
    std::shared_ptr<orvogen::expr::model::BooleanExpression> readAs(const std::string& condition) {
        m_transition->setExprStr(util::XmlString(condition));
        return m_transition->getExpr();
    }

    util::XmlSerializer m_running;
    std::shared_ptr<orvogen::model::Project> m_project;
    std::shared_ptr<orvogen::sfc::SFCTransition> m_transition;
};

TEST_P(ConditionsPage, EveryExampleIsReadAsThePageSays) {
    ASSERT_TRUE(m_transition);
    const std::vector<Example> shown = examples(installedPage(GetParam(), "conditions.html"));
    ASSERT_GE(shown.size(), 20u);
    int bracketed = 0;
    for (const Example& example : shown) {
        const auto read = readAs(example.condition);
        EXPECT_EQ(read != nullptr, example.accepted) << example << ": " << m_transition->checkExpr();
        if (example.bracketed.empty() || !read)
            continue;
        ++bracketed;
        EXPECT_EQ(expr_testing::Printer::print(read), expr_testing::Printer::print(readAs(example.bracketed)))
            << example << " as " << example.bracketed;
    }
    EXPECT_GE(bracketed, 5);
}

TEST_P(ConditionsPage, ShowsTheSameExamplesInEveryLanguage) {
    EXPECT_EQ(examples(installedPage(GetParam(), "conditions.html")),
              examples(installedPage("en", "conditions.html")));
}

// The contents, the chart editor's page and the global variables' page lead to it.
TEST_P(ConditionsPage, IsLinkedFromTheContentsAndThePagesThatSpeakOfConditions) {
    for (const char* page : {"index.html", "chart_editor.html", "global_variables.html"})
        EXPECT_NE(installedPage(GetParam(), page).find("href=\"conditions.html\""), std::string::npos) << page;
}

INSTANTIATE_TEST_SUITE_P(Languages, ConditionsPage, ::testing::Values("en", "de"));

} // namespace
