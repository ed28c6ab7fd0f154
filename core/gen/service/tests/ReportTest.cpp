/*
 * Generates reports for small projects, checks each written file against the report schema and
 * compares its contents, read back as lines of text. The fixture gives the path: build the
 * project, run the program allocation, register identifiers for the service variables, then let
 * ReportGenerator visit the project. The file is written when the generator is destroyed, unless
 * write() was called before, so the tests end the generator's life before they look at the file or
 * the log. The last two tests cover the report's time functions alone.
 */
#include "ServiceTestSupport.h"
#include "orvogen/gen/ProgramAllocGenerator.h"
#include "orvogen/gen/report/ReportGenerator.h"
#include "orvogen/gen/report/ReportTime.h"
#include "orvogen/gen/session/RemoteSession.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "testing/BuildTree.h"
#include "testing/CCompiler.h"
#include "testing/CapturedLog.h"
#include "util/Exception.h"
#include "util/XmlString.h"

#include <limits>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMNode.hpp>

namespace {

using namespace service_testing;
using orvogen::gen::ServiceLevel;
using orvogen::gen::report::ReportGenerator;

const char* const service = "HNT Service Interface";

// A missing attribute reads as empty text, just like one with an empty value. The name includes
// its prefix, as in "kv:key".
std::string attribute(const xercesc::DOMElement* element, const char* name) {
    return util::XmlString(element->getAttribute(util::XmlString(name))).toStdString();
}

// Goes by element siblings, so text and comments between the elements are passed over. The
// pointers belong to the document and are valid only as long as it lives.
std::vector<const xercesc::DOMElement*> children(const xercesc::DOMElement* parent) {
    std::vector<const xercesc::DOMElement*> elements;
    for (auto* child = parent->getFirstElementChild(); child; child = child->getNextElementSibling())
        elements.push_back(child);
    return elements;
}

// A report read back through the validating reader, as lines: each section's
// name, then its entries ("key=value") or service variables (attributes in
// document order).
std::vector<std::string> readBack(util::XmlSerializer& serializer, const std::filesystem::path& file) {
    const auto document = project_file::parse(serializer, file);
    std::vector<std::string> lines;
    const xercesc::DOMElement* root = document->getDocumentElement();
    lines.push_back(util::XmlString(root->getTagName()).toStdString());
    for (const xercesc::DOMElement* section : children(root)) {
        lines.push_back(util::XmlString(section->getTagName()).toStdString());
        for (const xercesc::DOMElement* entry : children(section)) {
            if (util::XmlString(entry->getTagName()).toStdString() == "kv:item") {
                lines.push_back("  " + attribute(entry, "kv:key") + "=" + attribute(entry, "kv:value"));
                continue;
            }
            // Each attribute puts a space before its value, so these lines are indented by two
            // like the entries above: "  second int16 0 read-write 20". An absent attribute leaves
            // an empty field.
            std::string line = " ";
            for (const char* name :
                 {"rep:name", "rep:type", "rep:defaultValue", "rep:access", "rep:identifier"})
                line += " " + attribute(entry, name);
            lines.push_back(line);
        }
    }
    return lines;
}

std::string hexadecimal(std::uint32_t value) {
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

// The connector of the block of that name.
std::shared_ptr<orvogen::sdf::Connector> connectorOf(const orvogen::model::Project& project,
                                                     const std::string& block, const std::string& connector) {
    // The first block of that name wins, so callers need a name that is used once; "c", for one,
    // stands in both P and Q. An output is preferred to an input, and the search ends at that
    // block even if it has neither. An unknown block name gives null.
    for (auto model = project.getSDFModelsBegin(); model != project.getSDFModelsEnd(); ++model) {
        const auto& graph = *orvogen::model::Project::sdfModelFromIterator(model)->getSDFGraph();
        for (const auto vertex : boost::make_iterator_range(boost::vertices(graph.getGraph()))) {
            const auto& actor = graph.getActor(vertex);
            if (actor->getName().toStdString() != block)
                continue;
            if (const auto out = actor->getOutConnector(connector))
                return out;
            return actor->getInConnector(connector);
        }
    }
    return nullptr;
}

class Report : public ServiceFixture {
protected:
    // Service blocks in two subprograms: "offered" with its output connected,
    // "defaulted" with only its default input connected, "loose" with neither.
    std::shared_ptr<orvogen::model::Project> serviceProject() {
        // P stands before Q in the text, but the chart runs Q first, so the order of the reported
        // variables tells the program set's order from the file's. "offered" and "defaulted"
        // choose their types, double and float, while "second" makes no choice and is reported as
        // int16. The two settings at the end come back in the codegenInfo section.
        return read({"",
                     subprogram("P",
                                unit("actor_offered", service, "offered", value("read_only", "true"),
                                     "double_choice") +
                                    unit("actor_add", "ZEB GmbH Addition", "add") +
                                    unit("actor_loose", service, "loose", value("default_value", "3")) +
                                    unit("actor_c", "ZEB GmbH Constant", "c") +
                                    unit("actor_defaulted", service, "defaulted",
                                         value("default_value", "4.5"), "float_choice"),
                                edge("edge_1", "actor_offered", "value", "actor_add", "summand1") +
                                    edge("edge_2", "actor_c", "out", "actor_defaulted", "default_value")) +
                         subprogram("Q",
                                    unit("actor_second", service, "second") +
                                        unit("actor_c2", "ZEB GmbH Constant", "c"),
                                    edge("edge_3", "actor_second", "value", "actor_c2", "value")),
                     chart(step("A", "Q") + transition("t") + step("B", "P")),
                     typeChoice("double_choice", "double") + typeChoice("float_choice", "float"),
                     "<kv:item kv:key=\"platform\" kv:value=\"st-cortex-m3-TrenvikVesk\"/>"
                     "<kv:item kv:key=\"toolchain\" kv:value=\"cortex-m3-arm-gcc-TrenvikVesk\"/>"});
    }

    // Program allocation, then the report written to `file`.
    std::shared_ptr<orvogen::gen::session::CodegenSession>
    report(const std::shared_ptr<orvogen::model::Project>& project, ServiceLevel level,
           const std::filesystem::path& file) {
        const auto session = sessionFor(project, level, "", file.parent_path());
        orvogen::gen::ProgramAllocGenerator programs(session);
        project->acceptGenerator(programs);
        // The identifiers are fixed here so that the expected lines can name them. They are
        // registered at whatever service level was asked for, so an empty list at another level
        // comes from the level and not from missing identifiers.
        for (const auto& [block, connector, id] : {std::tuple{"offered", "value", 16},
                                                   {"defaulted", "default_value", 18},
                                                   {"second", "value", 20}})
            session->getRemoteSession()->registerVariable(connectorOf(*project, block, connector),
                                                          static_cast<std::uint16_t>(id));
        ReportGenerator generator(file, session);
        generator.visitProject(project);
        return session;
    }

    static std::filesystem::path reportFile(const std::string& test) {
        const auto dir = testing_support::testOutputDir() / "report" / test;
        // Clears what an earlier run left, so that a stale report cannot pass for a new one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir / "report.xml";
    }

    static void expectValid(const std::filesystem::path& file) {
        // Needs xmllint on the machine. A process that did not finish counts as a failure whatever
        // its exit code, and the check is not fatal, so the caller goes on to compare the lines.
        const auto checked = testing_support::runProcess(
            "xmllint", {"--noout", "--schema",
                        (testing_support::sourceDir() / "data/schemas/report.xsd").string(), file.string()});
        EXPECT_TRUE(checked.finished && checked.exitCode == 0) << checked.errors;
    }
};

TEST_F(Report, DescribesTheGenerationAndTheServiceVariablesInProgramSetOrder) {
    const auto file = reportFile("service");
    const auto project = serviceProject();
    project->setFilename("/home/user/Plant.xml");
    testing_support::CapturedLog log;
    const auto session = report(project, ServiceLevel::service, file);
    expectValid(file);

    const std::vector<std::string> lines = readBack(m_serializer, file);
    ASSERT_EQ(lines.size(), 18u);
    // The time of generation differs from run to run, so its form is checked here and the line
    // itself is then put into the expected list. Seconds up to 69 match, which lets a leap second
    // through.
    EXPECT_TRUE(std::regex_match(
        lines[2],
        std::regex("  generated=[0-9]{4}-(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)-[0-3][0-9] "
                   "[0-2][0-9]:[0-5][0-9]:[0-6][0-9]")))
        << lines[2];
    // "loose" is missing because none of its connectors has an edge. "second" comes first although
    // its identifier 20 is the highest: step A runs Q before step B runs P. "offered" is read-only
    // through its read_only value, and "defaulted" carries the 4.5 given to its input.
    const std::vector<std::string> expected = {
        "rep:report",
        "rep:reportInfo",
        lines[2],
        "rep:projectInfo",
        "  projectFilename=/home/user/Plant.xml",
        "  projectComment=",
        "rep:codegenInfo",
        "  programId=" + hexadecimal(session->getRemoteSession()->getProgramId()),
        "  codegenDir=" + file.parent_path().string(),
        "  codegenFlags=",
        "  platform=st-cortex-m3-TrenvikVesk",
        "  toolchain=cortex-m3-arm-gcc-TrenvikVesk",
        "  uploader=",
        "  serviceLevel=service",
        "rep:serviceInterface",
        "  second int16 0 read-write 20",
        "  offered double 0 read-only 16",
        "  defaulted float 4.5 read-write 18",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(std::regex_match(lines[7], std::regex("  programId=0x(0|[1-9a-f][0-9a-f]*)"))) << lines[7];
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find("Written report to file \"" + file.string() + "\""), std::string::npos);
}

TEST_F(Report, OtherServiceLevelsListNoServiceVariables) {
    for (const auto& [level, word] :
         {std::pair{ServiceLevel::none, "none"}, {ServiceLevel::debug, "debug"}}) {
        SCOPED_TRACE(word);
        const auto file = reportFile(word);
        report(serviceProject(), level, file);
        expectValid(file);
        const auto lines = readBack(m_serializer, file);
        // The 18 lines of the report at service level less its three variables; the empty section
        // element remains.
        ASSERT_EQ(lines.size(), 15u);
        EXPECT_EQ(lines[13], std::string("  serviceLevel=") + word);
        EXPECT_EQ(lines[14], "rep:serviceInterface");
    }
}

TEST_F(Report, WritesTheChosenSectionsOnlyAndEmptyValuesForWhatTheProjectDoesNotName) {
    const auto file = reportFile("sections");
    const auto project = read({});
    auto session = sessionFor(project, ServiceLevel::none, "", file.parent_path());
    session->getReportSet()->enableReport(orvogen::gen::report::REPORT_INFO, false);
    session->getReportSet()->enableReport(orvogen::gen::report::SERVICE_INTERFACE, false);
    // 7 is no known report kind: it is logged once, and the sections still enabled are written.
    session->getReportSet()->enableReport(static_cast<orvogen::gen::report::eReport>(7), true);
    testing_support::CapturedLog log;
    {
        ReportGenerator generator(file, session);
        generator.visitProject(project);
    }
    expectValid(file);
    const auto lines = readBack(m_serializer, file);
    // The root, projectInfo with two entries and codegenInfo with seven make 1 + 3 + 8 = 12 lines.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[1], "rep:projectInfo");
    EXPECT_EQ(lines[4], "rep:codegenInfo");
    EXPECT_EQ(lines[8], "  platform=");
    // Platform and toolchain follow the project's settings: both are empty here although read()
    // made a tool chain current.
    EXPECT_EQ(lines[9], "  toolchain=");
    ASSERT_EQ(log.complaints().size(), 1u);
    EXPECT_NE(log.complaints().front().find("Invalid report type passed to report generator factory!"),
              std::string::npos);
}

TEST_F(Report, AnEmptyReportSetGivesTheRootAlone) {
    const auto file = reportFile("empty");
    const auto project = read({});
    // Built directly, since sessionFor() would enable every section. The project reaches the
    // generator through visitProject() alone; none is set in the session.
    const auto session = orvogen::gen::session::CodegenSession::create(
        file.parent_path(), nullptr, nullptr, ServiceLevel::none, 2,
        orvogen::gen::report::ReportSet::create(), "");
    ReportGenerator(file, session).visitProject(project);
    expectValid(file);
    EXPECT_EQ(readBack(m_serializer, file), std::vector<std::string>{"rep:report"});
}

TEST_F(Report, AFileThatCannotBeWrittenIsLoggedAndTheGenerationGoesOn) {
    // reportFile() creates the directory above "missing" but not "missing" itself, so the file
    // cannot be opened.
    const auto file = reportFile("unwritable").parent_path() / "missing" / "report.xml";
    const auto project = read({});
    testing_support::CapturedLog log;
    // The temporary generator dies within this statement, so the failed write happens inside
    // EXPECT_NO_THROW. An exception leaving a destructor would end the program, so the failure has
    // to go to the log.
    EXPECT_NO_THROW(ReportGenerator(file, sessionFor(project)).visitProject(project));
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_EQ(log.complaints().size(), 1u);
    EXPECT_NE(log.complaints().front().find("Error writing report to file \"" + file.string() + "\": "),
              std::string::npos)
        << log.complaints().front();
}

TEST_F(Report, WritingAFileThatCannotBeWrittenThrowsNamingItAndNothingIsLoggedLater) {
    const auto file = reportFile("unwritable").parent_path() / "missing" / "report.xml";
    const auto project = read({});
    testing_support::CapturedLog log;
    {
        ReportGenerator report(file, sessionFor(project));
        report.visitProject(project);
        try {
            report.write();
            ADD_FAILURE() << "written";
        } catch (const util::Exception& error) {
            // rfind with position 0 can match only at the start, so this tests for a prefix; the
            // reason that follows it is left open.
            EXPECT_EQ(std::string(error.what()).rfind("Error writing report to file \"" + file.string() + "\": ", 0),
                      0u)
                << error.what();
        }
    }
    // The generator is destroyed by now: after a write() that threw, its destructor must not log
    // the failure a second time.
    EXPECT_TRUE(log.complaints().empty());
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ReportTime, NamesTheMonthInEnglishWithFixedWidthFields) {
    const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int month = 0; month < 12; ++month) {
        std::tm time{};
        // tm_year counts from 1900, so 112 is 2012, and tm_mon counts from 0. Day 3, minute 5 and
        // second 9 have one digit and show the padding to two.
        time.tm_year = 112;
        time.tm_mon = month;
        time.tm_mday = 3;
        time.tm_hour = 14;
        time.tm_min = 5;
        time.tm_sec = 9;
        EXPECT_EQ(orvogen::gen::report::reportTimeText(time),
                  std::string("2012-") + months[month] + "-03 14:05:09");
    }
}

TEST(ReportTime, ATimeTheCLibraryCannotConvertIsARuntimeError) {
    try {
        // With a 64-bit time_t this lies some 292 billion years ahead, and such a year does not
        // fit the int in tm_year, so the conversion fails.
        orvogen::gen::report::localTimeOf(std::numeric_limits<std::time_t>::max());
        FAIL() << "no exception";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "could not convert calendar time to local time");
    }
}

} // namespace
