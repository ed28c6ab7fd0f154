/*
 * Checks how subprograms are taken from the XML file of one project into another. Static scans
 * read the parsed library document and report its devices, subprograms and used variables, while
 * the import changes a live project built by the fixture. Tests that import call prepareProject
 * first, then pass the chosen names and a mapping from device names in the file to device names in
 * the project. The last tests make the import fail partway and compare the project and its devices
 * with their earlier state.
 */
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "testing/ProjectFiles.h"
#include "util/Exception.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using orvogen::model::Project;
using util::XmlString;

class ProjectImportTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tables are in place before a fixture
    // parses the library or looks up a device type.
    static void SetUpTestSuite() { project_file::loadInstalledTables(project_file::installedData()); }

    // The element belongs to m_library and can be used only as long as the fixture holds that
    // document.
    const xercesc::DOMElement* library() const { return m_library->getDocumentElement(); }

    // Keeps the order and any repeats of the names, which lets a test ask for the same subprogram
    // twice.
    static zeb::core::List<XmlString> chosen(std::initializer_list<const char*> names) {
        zeb::core::List<XmlString> list;
        for (const char* name : names)
            list.append(XmlString(name));
        return list;
    }

    // The names of the project's subprograms, in name order.
    std::vector<std::string> programNames() const {
        std::vector<std::string> names;
        for (auto entry = m_project->getSDFModelsBegin(); entry != m_project->getSDFModelsEnd(); ++entry)
            names.push_back(Project::sdfModelFromIterator(entry)->getName().toStdString());
        // Sorting frees the comparisons from the order in which the project iterates its
        // subprograms.
        std::sort(names.begin(), names.end());
        return names;
    }

    // A project with a generic device "Generic", the variable "limit" and a subprogram "Main".
    void prepareProject() {
        const auto type =
            orvogen::device::model::DeviceTypeRegistry::singleton().getByXmlId(XmlString("Generic"));
        // Creating the instance with the project as its argument is followed by a separate step
        // that adds it. m_generic keeps it at hand, so tests can compare actors' devices with this
        // very object.
        m_generic = type->createDeviceInstance(m_project.get(), XmlString("Generic"));
        m_project->addDeviceInstance(m_generic);
        // The library's "Main" uses a variable of the same name and type, so the import meets an
        // existing "limit".
        m_project->addGlobalVariable("limit",
                                     orvogen::model::TypeRegistry::singleton().getType(XmlString("uint16")));
        m_project->addSDFModel(orvogen::sdf::Model::create(m_project.get(), XmlString("Main")));
    }

    // Must stay declared before m_library: members are initialised in declaration order, and
    // parsing the library already uses the serializer.
    util::XmlSerializer m_serializer;
    project_file::DocumentPtr m_library =
        project_file::parse(m_serializer, project_file::fixture("library.xml"));
    std::shared_ptr<Project> m_project = Project::create();
    std::shared_ptr<orvogen::device::model::DeviceInstance> m_generic;
};

TEST_F(ProjectImportTest, ScanningWithoutBothMapsChangesNeither) {
    Project::DeviceTypeIds types;
    // An entry put in beforehand shows both that nothing is added and that the map isn't cleared
    // when the subprogram map is null.
    types.insert(XmlString("kept"), XmlString("kept"));
    Project::getSDFsAndDevs(library(), nullptr, &types, nullptr);
    EXPECT_EQ(types.size(), 1);
}

TEST_F(ProjectImportTest, ScanningListsTheRealDevicesOfTheFileAndOfEachSubprogram) {
    Project::SubprogramDevices programs;
    Project::DeviceTypeIds types;
    Project::getSDFsAndDevs(library(), &programs, &types, nullptr);
    Project::DeviceTypeIds expectedTypes;
    // The key is the device's name in the file and the value its type. An unknown type such as "No
    // Such Device" is still reported.
    expectedTypes.insert(XmlString("Bus"), XmlString("Modbus Communication"));
    expectedTypes.insert(XmlString("Ghost"), XmlString("No Such Device"));
    EXPECT_EQ(types, expectedTypes);
    Project::SubprogramDevices expectedPrograms;
    // "Main" is expected with an empty list rather than left out, although the imports below map a
    // device "Basic" for it. "Filter" lists "Mine", which has no entry among the file's device
    // types above.
    expectedPrograms.insert(XmlString("Main"), {});
    expectedPrograms.insert(XmlString("Filter"), {XmlString("Mine"), XmlString("Bus")});
    EXPECT_EQ(programs, expectedPrograms);
}

TEST_F(ProjectImportTest, UsedVariablesComeWithTheirCurrentTypeAndDefault) {
    const Project::UsedVariables main = Project::getUsedVars(library(), chosen({"Main"}));
    ASSERT_EQ(main.size(), 1);
    EXPECT_EQ(main.value(XmlString("limit")).first.toStdString(), "uint16");
    EXPECT_EQ(main.value(XmlString("limit")).second.toString(), "12");

    // "Missing" names no subprogram of the file and adds nothing, so the two entries both come
    // from "Filter". A variable without a declaration is still listed, with an empty type and an
    // empty default.
    const Project::UsedVariables filter = Project::getUsedVars(library(), chosen({"Filter", "Missing"}));
    ASSERT_EQ(filter.size(), 2);
    EXPECT_EQ(filter.value(XmlString("gain")).first.toStdString(), "double");
    EXPECT_TRUE(filter.value(XmlString("gain")).second.isEmpty());
    EXPECT_TRUE(filter.value(XmlString("undeclared")).first.isEmpty());
    EXPECT_TRUE(filter.value(XmlString("undeclared")).second.isEmpty());
}

TEST_F(ProjectImportTest, ASubprogramComesInUnderAFreeNameOnTheMappedDevice) {
    prepareProject();
    Project::DeviceMapping devices;
    devices.insert(XmlString("Basic"), XmlString("Generic"));
    // "Main" is asked for twice but comes in once. The project already holds a "Main", so the
    // imported one becomes "Main2" and no "Main3" appears.
    m_project->importSDFsIntoProject(library(), chosen({"Main", "Main"}), devices,
                                     orvogen::gen::session::SerializationIdSession::create());
    EXPECT_EQ(programNames(), (std::vector<std::string>{"Main", "Main2"}));
    const auto imported = Project::sdfModelFromIterator(m_project->findSDFModel(XmlString("Main2")));
    const auto& graph = imported->getSDFGraph()->getGraph();
    EXPECT_EQ(boost::num_vertices(graph), 3u);
    for (auto vertex : boost::make_iterator_range(boost::vertices(graph))) {
        // Every actor must sit on the mapped device or on the project's own variable device; the
        // pointers are compared, so an equal name on another instance would not pass.
        const auto* device = graph[vertex].actor->getDeviceInstance();
        EXPECT_TRUE(device == m_generic.get() || device == m_project->variableDevice().get());
    }
    EXPECT_TRUE(m_project->isDeviceInstanceReferenced(m_generic));
    // The file's document stays as it was.
    EXPECT_NE(project_file::text(m_serializer, m_library.get()).find("md:deviceInstanceName=\"Basic\""),
              std::string::npos);
}

TEST_F(ProjectImportTest, AnImportThatFailsBringsNoSubprogramIn) {
    prepareProject();
    Project::DeviceMapping devices;
    devices.insert(XmlString("Basic"), XmlString("Generic"));
    // "Main" can be imported with this mapping, as the test above shows, but "Filter" also uses
    // "Mine" and "Bus", which have no entry in it. The exception must leave only the project's own
    // "Main", without a "Main2" from the part already read.
    EXPECT_THROW(m_project->importSDFsIntoProject(library(), chosen({"Main", "Filter"}), devices,
                                                  orvogen::gen::session::SerializationIdSession::create()),
                 util::Exception);
    EXPECT_EQ(programNames(), std::vector<std::string>{"Main"});
}

// Counts the variants a device announces as added and as removed.
class Announcements
    : public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    // The observer lives on a test's stack and ends before the device it watches, so it has to
    // detach itself to leave no dangling pointer behind.
    ~Announcements() override { detachFromObservables(); }
    void on_notify(const orvogen::observer::DataRole& role,
                   util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>*,
                   const zeb::core::variant::Variant&) override {
        if (role == orvogen::observer::DataRole::ActorVariantAdded)
            ++added;
        else if (role == orvogen::observer::DataRole::ActorVariantRemoved)
            ++removed;
    }

    int added = 0;
    int removed = 0;
};

// The subprograms of a failed import never join the project, neither the one
// that failed nor one read before it: nothing the devices bound for them, and
// no block of theirs, may stay behind.
TEST_F(ProjectImportTest, AnImportThatFailsLeavesTheDevicesAsTheyWere) {
    prepareProject();
    const auto variables = m_project->variableDevice();
    // The starting values are taken after prepareProject, so the checks measure only what the
    // failed import leaves behind.
    const std::size_t registered = m_project->actorVariantRegistry()->size();
    const std::size_t genericBound = m_generic->boundActorVariants().size();
    const std::size_t variablesBound = variables->boundActorVariants().size();
    const int used = variables->getUseCount();
    Announcements announced;
    // Registered before the import, or the variants bound during it would go uncounted.
    variables->registerObserver(&announced);
    Project::DeviceMapping devices;
    devices.insert(XmlString("Basic"), XmlString("Generic"));

    EXPECT_THROW(m_project->importSDFsIntoProject(library(), chosen({"Main", "Filter"}), devices,
                                                  orvogen::gen::session::SerializationIdSession::create()),
                 util::Exception);

    EXPECT_EQ(m_project->actorVariantRegistry()->size(), registered);
    EXPECT_EQ(m_generic->boundActorVariants().size(), genericBound);
    EXPECT_EQ(variables->boundActorVariants().size(), variablesBound);
    EXPECT_EQ(variables->getUseCount(), used);
    // Proves that the import had bound something before it failed; without this, the unchanged
    // counts above would also hold for an import that stopped at once.
    EXPECT_GT(announced.added, 0);
    EXPECT_EQ(announced.removed, announced.added);
}

} // namespace
