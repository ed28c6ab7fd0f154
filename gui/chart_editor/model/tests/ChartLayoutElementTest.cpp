/*
 * Writes a project document holding one chart and its layout element, then checks that element's
 * text and validates the whole document with xmllint. The test runs once for an active chart and
 * once for an inactive one. The fixture builds the document and keeps the chart's serialization
 * id, which the test needs for the text it expects.
 */
#include "ChartControllerFixture.h"
#include "orvogen/XMLGenerator.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "testing/ExternalCommand.h"
#include "testing/TemporaryDirectory.h"
#include "util/XmlVocabulary.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMImplementation.hpp>

namespace chart_controller_testing {
namespace {

// The parameter is the active flag handed to the controller when it writes the layout.
class ChartLayoutElement : public ChartTest, public ::testing::WithParamInterface<bool> {
protected:
    // The project file with the chart's layout element, as the project writes
    // it: the core part, then md:layout with md:sdfs and md:sfcs.
    project_file::DocumentPtr writeProject(bool active) {
        const util::XmlString xmlns("http://www.w3.org/2000/xmlns/");
        const util::XmlString vocabulary(util::vocabularyNamespace("model"));
        project_file::DocumentPtr document =
            project_file::owned(m_running.getDOMImplementation()->createDocument(
                vocabulary, util::XmlString("md:model"), nullptr));
        xercesc::DOMElement* root = document->getDocumentElement();
        // Only the first entry spells out std::pair; it fixes the element type for the others.
        for (const auto& [prefix, name] :
             {std::pair{"var", "variable"}, {"kv", "keyvalue"}, {"dev", "device"}})
            root->setAttributeNS(xmlns, util::XmlString(std::string("xmlns:") + prefix),
                                 util::XmlString(util::vocabularyNamespace(name)));
        root->setAttributeNS(xmlns, util::XmlString("xmlns:xsi"),
                             util::XmlString("http://www.w3.org/2001/XMLSchema-instance"));
        root->setAttributeNS(util::XmlString("http://www.w3.org/2001/XMLSchema-instance"),
                             util::XmlString("xsi:schemaLocation"),
                             util::XmlString(util::vocabularySchemaLocation("model")));
        // One session serves both the core part and the layout, so the id in the layout refers to
        // the chart as the core part wrote it. The core part is generated first.
        const auto session = orvogen::gen::session::SerializationIdSession::create();
        orvogen::XMLGenerator writer(root, session);
        m_core->acceptGenerator(writer);
        xercesc::DOMElement* layout = document->createElementNS(vocabulary, util::XmlString("md:layout"));
        root->appendChild(layout);
        layout->appendChild(document->createElementNS(vocabulary, util::XmlString("md:sdfs")));
        xercesc::DOMElement* charts = document->createElementNS(vocabulary, util::XmlString("md:sfcs"));
        layout->appendChild(charts);
        m_controller->generateDOMTree(charts, *session, active);
        m_chartId = session->getSFCModelId(m_chart.get());
        return document;
    }

    // Empty until writeProject has run, so the expected text can only be put together after that
    // call.
    std::string m_chartId;
};

TEST_P(ChartLayoutElement, NamesTheChartAndIsValidAgainstTheProjectSchema) {
    const bool active = GetParam();
    makeChart("S0 T(true) S1 T(true) J>S0");
    const project_file::DocumentPtr document = writeProject(active);
    const std::string written = project_file::text(m_running, document.get());
    // The writer puts attributes in name order.
    const std::string expected = std::string("<md:sfc ") + (active ? "md:active=\"true\" " : "") +
                                 "md:sfcmodel=\"" + m_chartId + "\"/>";
    // An empty id could match an equally empty attribute in the search below, so it is ruled out
    // separately.
    EXPECT_FALSE(m_chartId.empty());
    EXPECT_NE(written.find(expected), std::string::npos) << written;

    // Skipping ends the test here, but the checks above have already run and their failures still
    // count.
    if (!testing_support::programInstalled("xmllint"))
        GTEST_SKIP() << "xmllint is not installed";
    const testing_support::TemporaryDirectory directory;
    const std::filesystem::path file = directory.path() / "project.xml";
    m_running.save(document.get(), file);
    EXPECT_TRUE(testing_support::xmllintAccepts(project_file::installedData() / "schemas/model.xsd", file))
        << written;
}

// Bool yields false and true; the last argument turns them into the readable test name endings
// Inactive and Active.
INSTANTIATE_TEST_SUITE_P(CurrentTabOrNot, ChartLayoutElement, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Active" : "Inactive"; });

} // namespace
} // namespace chart_controller_testing
