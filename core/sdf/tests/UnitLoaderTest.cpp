/*
 * Feeds small generated unit descriptions to the loader and checks what reaches the actor type
 * registry, its observers and the log. A test writes files below m_tree, then loads a single file
 * with loadTypes, which lets exceptions through, or a directory with loadActorTypes, which logs a
 * failure and goes on with the other files. Observers and the CapturedLog must be in place before
 * the load. Together the tests fix how far a failure reaches: one entry, one unit type, the rest
 * of a file or the whole file.
 */
#include "SdfTestSupport.h"
#include "orvogen/Singletons.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/sdf/ActorTypeInfo.h"
#include "orvogen/sdf/BasicActorType.h"
#include "util/Exception.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOMDocument.hpp>

namespace {

using namespace sdf_testing;
using orvogen::model::Type;
using orvogen::model::TypeTemplate;
using orvogen::observer::DataRole;
using orvogen::sdf::ActorType;
using orvogen::sdf::ActorTypeRegistry;
using zeb::core::variant::Variant;

// The position prefix of a message about an element of `file`.
std::string at(const std::filesystem::path& file, const std::string& elementPath) {
    return "in file \"file://" + file.string() +
           "\": in element unit:units -> unit:unittypes -> unit:unittype -> " + elementPath + ": ";
}

// Records announcements in order of arrival; the same index in both vectors belongs to the same
// event. The senders are not owned and serve only for comparing addresses.
class RegistryListener : public util::observer::Observer<DataRole, Variant> {
public:
    void on_notify(const DataRole& role, ObservableType* sender, const Variant& value) override {
        EXPECT_EQ(role, DataRole::RegistryEntryAdded);
        m_senders.push_back(sender);
        m_ids.push_back(value.get<util::XmlString>().toStdString());
    }

    std::vector<ObservableType*> m_senders;
    std::vector<std::string> m_ids;
};

class UnitLoader : public UnitLibrary {};

TEST_F(UnitLoader, RegistersEveryUnitTypeOfAFileInFileOrderAndAnnouncesEach) {
    RegistryListener listener;
    m_registry.registerObserver(DataRole::RegistryEntryAdded, &listener);
    const std::filesystem::path file = writeUnit(
        "abc.unit", unitDocument(unitType("A", "", "") + unitType("B", "", "") + unitType("C", "", "")));

    const CapturedLog log;
    std::vector<std::shared_ptr<ActorType>> added;
    m_registry.loadTypes(file, &added);

    EXPECT_EQ(listener.m_ids, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(listener.m_senders, std::vector<RegistryListener::ObservableType*>(3, &m_registry));
    ASSERT_EQ(added.size(), 3u);
    // The XML id leads to the unique id and that to the type, and both look-ups must give the very
    // object handed out through added.
    for (unsigned int index = 0; index < added.size(); ++index) {
        EXPECT_EQ(added[index], registered(listener.m_ids[index]));
        EXPECT_EQ(m_registry.getId(added[index]->getXmlId()), added[index]->getId());
        EXPECT_EQ(m_registry.getType(added[index]->getId()), added[index]);
    }
    // An unregistered name yields the null id or a null pointer, not an exception.
    EXPECT_EQ(m_registry.getId(util::XmlString("D")), util::UniqueId<ActorType>::nullId);
    EXPECT_FALSE(registered("D"));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"Loading units from \"" + file.string() + "\"", "Loaded unit \"A\"",
                                        "Loaded unit \"B\"", "Loaded unit \"C\""}));

    m_registry.done();
    EXPECT_TRUE(registeredIds().empty());
    // The vector still shares ownership of A, so its id can be read after the registry has let go
    // of it; the look-up by that id finds nothing.
    EXPECT_FALSE(m_registry.getType(added[0]->getId()));
}

TEST_F(UnitLoader, EveryTypeKeepsTheDocumentItWasReadFrom) {
    const std::filesystem::path first =
        writeUnit("ab.unit", unitDocument(unitType("A", "", "") + unitType("B", "", "")));
    const std::filesystem::path second = writeUnit("c.unit", unitDocument(unitType("C", "", "")));
    m_registry.loadTypes(first, nullptr);
    m_registry.loadTypes(second, nullptr);

    // A and B come from one file and must share one parsed document, compared by address; C must
    // have its own.
    const xercesc::DOMDocument* shared = registered("A")->getTypeInfo()->getDescription();
    ASSERT_TRUE(shared);
    EXPECT_EQ(registered("B")->getTypeInfo()->getDescription(), shared);
    const xercesc::DOMDocument* own = registered("C")->getTypeInfo()->getDescription();
    ASSERT_TRUE(own);
    EXPECT_NE(own, shared);
    for (const auto& [document, file] : {std::pair{shared, first}, std::pair{own, second}})
        EXPECT_EQ(util::XmlString(document->getDocumentURI()).toStdString(), "file://" + file.string());
    EXPECT_FALSE(orvogen::sdf::BasicActorType::create(util::XmlString("D"))->getTypeInfo()->getDescription());
}

TEST_F(UnitLoader, TheCoreStartUpRegistersItsObserverAndItsShutDownEmptiesTheLibrary) {
    RegistryListener listener;
    // The listener is handed to the start-up and not to registerObserver, so the id recorded below
    // shows that the start-up registered it. Data types come before units, whose declarations
    // refer to them.
    orvogen::singletons_init(&listener, "UTF-8");
    orvogen::model::TypeRegistry::loadTypes(dataDirectory() / "config/types.xml");
    writeUnit("x.unit", unitDocument(unitType("X", "", "")));

    ActorTypeRegistry& library = ActorTypeRegistry::singleton();
    library.loadActorTypes(m_tree.path());
    EXPECT_EQ(listener.m_ids, std::vector<std::string>{"X"});
    EXPECT_TRUE(library.getType(util::XmlString("X")));

    // The reference library is used after this call, so the shut-down may empty the registry but
    // must not destroy the object.
    orvogen::singletons_done();
    EXPECT_FALSE(library.getType(util::XmlString("X")));
    EXPECT_EQ(library.size(), 0u);
}

TEST_F(UnitLoader, ASecondUnitWithARegisteredIdIsDroppedWithAWarning) {
    RegistryListener listener;
    m_registry.registerObserver(DataRole::RegistryEntryAdded, &listener);
    const std::filesystem::path first =
        writeUnit("one/d.unit", unitDocument(unitType("D", connector("a", "int16"), "")));
    writeUnit("two/d.unit", unitDocument(unitType("D", "", connector("b", "int16")) + unitType("E", "", "")));

    const CapturedLog log;
    // Two separate loads settle which D is registered first, whatever the order of files within
    // one load.
    m_registry.loadActorTypes(m_tree.path() / "one");
    m_registry.loadActorTypes(m_tree.path() / "two");

    EXPECT_EQ(registeredIds(), (std::vector<std::string>{"D", "E"}));
    // Only the first D has the input a, so the earlier unit was kept. The duplicate costs just
    // itself: E from the same file is registered, and no second D is announced.
    EXPECT_TRUE(registered("D")->getInConnectorType("a"));
    EXPECT_EQ(listener.m_ids, (std::vector<std::string>{"D", "E"}));
    EXPECT_EQ(log.complaints(),
              std::vector<std::string>{"Warning: Could not register unit \"D\": duplicate ID."});
    EXPECT_EQ(registered("D")->getTypeInfo()->getPluginInfo()->getPath(), first.parent_path());
}

TEST_F(UnitLoader, ANameDeclaredTwiceEndsTheFileButKeepsTheTypesBeforeIt) {
    // The second x in B raises an exception that ends the reading of x.unit: A was registered
    // before it and stays, C is not reached. Other files are unaffected, so Y loads. The faults
    // listed for RejectedUnitType are milder and let the following unit type load.
    const std::filesystem::path file =
        writeUnit("x.unit", unitDocument(unitType("A", "", "") +
                                         unitType("B", connector("x", "int16"), connector("x", "int16")) +
                                         unitType("C", "", "")));
    writeUnit("y.unit", unitDocument(unitType("Y", "", "")));

    const CapturedLog log;
    m_registry.loadActorTypes(m_tree.path());

    EXPECT_TRUE(registered("A"));
    EXPECT_FALSE(registered("B"));
    EXPECT_FALSE(registered("C"));
    EXPECT_TRUE(registered("Y"));
    EXPECT_EQ(log.complaints(),
              std::vector<std::string>{
                  "Error: Unable to load unit(s) from file \"" + file.string() +
                  "\":\"Could not add output connector x. Unit variable names must be unique!\""});
}

TEST_F(UnitLoader, EachKindOfDeclarationRefusesATakenName) {
    // Inputs, outputs and state variables of a unit share one set of names. The message names the
    // kind of the declaration that came too late: x as output and then as state variable is
    // reported as a state variable.
    const struct {
        std::string inputs, outputs, state, message;
    } cases[] = {
        {connector("x", "int16") + connector("x", "bool"), "", "",
         "Could not add input connector x. Unit variable names must be unique!"},
        {connector("x", "int16"), connector("x", "int16"), "",
         "Could not add output connector x. Unit variable names must be unique!"},
        {"", connector("x", "int16"), stateVariable("x", "int16"),
         "Could not add state variable x. Unit variable names must be unique!"},
    };
    for (const auto& testCase : cases) {
        // Overwrites the same file in each round. The id X stays free for the next round because a
        // refused unit is not registered.
        const std::filesystem::path file = writeUnit(
            "x.unit", unitDocument(unitType("X", testCase.inputs, testCase.outputs, testCase.state)));
        try {
            m_registry.loadTypes(file, nullptr);
            ADD_FAILURE() << testCase.message;
        } catch (const util::Exception& exception) {
            EXPECT_EQ(std::string(exception.what()), testCase.message);
        }
        EXPECT_FALSE(registered("X"));
    }
}

// A unit type that the loader rejects, with the one line it logs.
struct Rejection {
    // Becomes part of the test name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string title;
    std::string templates, inputs, outputs, state;
    std::string elementPath;
    std::string message;
};

class RejectedUnitType : public UnitLoader, public ::testing::WithParamInterface<Rejection> {};

TEST_P(RejectedUnitType, IsLoggedAndTheNextUnitTypeStillLoads) {
    const Rejection& rejection = GetParam();
    // Next follows Bad in the same file, so finding it registered shows that the rejection ended
    // one unit type and not the file.
    const std::filesystem::path file =
        writeUnit("x.unit", unitDocument(unitType("Bad", rejection.inputs, rejection.outputs, rejection.state,
                                                  "", rejection.templates) +
                                         unitType("Next", connector("x", "int16"), "")));

    const CapturedLog log;
    m_registry.loadActorTypes(m_tree.path());

    EXPECT_EQ(registeredIds(), std::vector<std::string>{"Next"});
    EXPECT_EQ(log.complaints(),
              std::vector<std::string>{"Error: " + at(file, rejection.elementPath) + rejection.message});
}

const std::string templateT = typeTemplate("T", "int16", specialization("int16") + specialization("float"));

// Each entry holds one fault and leaves the rest valid or empty, so the message has one possible
// cause. DefaultNotAllowed differs from UnknownDefault: float is a known type but lies outside
// group_integer. UnknownOutputType has a valid input, so the fault is met among the outputs. In
// the last entry the value names no specialization; InitialValuesAreReadPerType shows the accepted
// form. The lambda names each test instance by its title.
INSTANTIATE_TEST_SUITE_P(
    Loader, RejectedUnitType,
    testing::Values(
        Rejection{
            "UnknownSpecialization",
            typeTemplate("T", "int16", specialization("int16") + specialization("nope")), "", "", "",
            "unit:typeTemplates -> unit:typeTemplate -> var:specialization",
            "Unknown data type \"nope\" used in type specialization specification of actor type \"Bad\"!"},
        Rejection{"UnknownDefault", typeTemplate("T", "nope", specialization("int16")), "", "", "",
                  "unit:typeTemplates -> unit:typeTemplate",
                  "Unknown specialization \"nope\" used in definition of unit \"Bad\"!"},
        Rejection{
            "DefaultNotAllowed", typeTemplate("T", "float", specializationGroup("group_integer")), "", "", "",
            "unit:typeTemplates -> unit:typeTemplate",
            "Invalid specialization \"float\" used in definition of unit \"Bad\" (type template \"T\" does "
            "not allow this data type)!"},
        Rejection{"UnknownInputType", "", connector("in", "nope"), "", "",
                  "unit:connectors -> unit:in -> unit:connector",
                  "Unknown type \"nope\" used in definition of input connector \"in\"!"},
        // A template of another unit type is no type of this one.
        Rejection{"TemplateOfAnotherUnit", "", connector("in", "T"), "", "",
                  "unit:connectors -> unit:in -> unit:connector",
                  "Unknown type \"T\" used in definition of input connector \"in\"!"},
        Rejection{"UnknownOutputType", "", connector("in", "int16"), connector("out", "nope"), "",
                  "unit:connectors -> unit:out -> unit:connector",
                  "Unknown type \"nope\" used in definition of output connector \"out\"!"},
        Rejection{"UnknownStateVariableType", "", "", "", stateVariable("s", "nope"),
                  "unit:state -> unit:statevar",
                  "Unknown type \"nope\" used in definition of state variable \"s\"!"},
        Rejection{"InitialValueOfATemplateForNoType", templateT,
                  connector("in", "T", "<var:default var:val=\"1\"/>"), "", "",
                  "unit:connectors -> unit:in -> unit:connector -> var:default",
                  "Initialization values must be specified specialization-wise for type templates!"}),
    [](const testing::TestParamInfo<Rejection>& info) { return info.param.title; });

TEST_F(UnitLoader, AnUnknownGroupIsLoggedAndLeftOut) {
    // Unlike an unknown type in var:specialization, an unknown group does not cost the unit. The
    // template is left with float alone, and as float is also its default, the default stays
    // allowed and X is registered.
    const std::filesystem::path file = writeUnit(
        "x.unit",
        unitDocument(unitType(
            "X", connector("a", "T"), "", "", "",
            typeTemplate("T", "float", specializationGroup("group_none") + specialization("float")))));

    const CapturedLog log;
    m_registry.loadActorTypes(m_tree.path());

    ASSERT_TRUE(registered("X"));
    const std::shared_ptr<Type> declared = registered("X")->getInConnectorType("a")->getType();
    EXPECT_EQ(std::vector<util::UniqueId<Type>>(declared->getSpecializationsBegin(),
                                                declared->getSpecializationsEnd()),
              std::vector<util::UniqueId<Type>>{type("float")->getId(false)});
    EXPECT_EQ(log.complaints(),
              std::vector<std::string>{"Error: " +
                                       at(file, "unit:typeTemplates -> unit:typeTemplate -> "
                                                "var:specializationGroup") +
                                       "Data type group \"group_none\" has not been defined in types.xml!"});
}

// In X the name float means its own template, with default int32 and open to group_integer; double
// is not redefined and comes from the table. Template U is read after it, so float inside U brings
// in int32 and not the table's float. Y in the same file has no such template and gets the table
// type.
TEST_F(UnitLoader, DeclarationsTakeTheUnitsOwnTemplatesBeforeTableTypes) {
    // A template named like a table type hides that type in its unit only.
    writeUnit("x.unit",
              unitDocument(
                  unitType("X", connector("a", "float") + connector("b", "double"), connector("c", "float"),
                           stateVariable("s", "U"), "",
                           typeTemplate("float", "int32", specializationGroup("group_integer")) +
                               typeTemplate("U", "bool", specialization("bool") + specialization("float"))) +
                  unitType("Y", connector("a", "float"), "")));

    const CapturedLog log;
    m_registry.loadActorTypes(m_tree.path());
    ASSERT_TRUE(log.complaints().empty());

    const std::shared_ptr<ActorType> unit = registered("X");
    const std::shared_ptr<Type> own = unit->getInConnectorType("a")->getType();
    const auto* ownTemplate = dynamic_cast<const TypeTemplate*>(own.get());
    ASSERT_TRUE(ownTemplate);
    EXPECT_EQ(own, unit->getType(util::XmlString("float")));
    EXPECT_EQ(unit->getOutConnectorType("c")->getType(), own);
    EXPECT_EQ(ownTemplate->getCurrentSpecializationId(), type("int32")->getId(false));
    EXPECT_EQ(ownTemplate->getDefaultSpecializationId(), type("int32")->getId(false));
    // The eight come from group_integer, the only entry of this template, so a change to that
    // group in the type table changes this number.
    EXPECT_EQ(std::distance(own->getSpecializationsBegin(), own->getSpecializationsEnd()), 8);
    EXPECT_TRUE(own->hasSpecialization(type("uint64")->getId(false)));
    EXPECT_EQ(unit->getInConnectorType("b")->getType(), type("double"));
    // "float" in a later template is the unit's template, so it allows what that one stands for.
    const std::shared_ptr<Type> second = unit->getStateVariableType("s")->getType();
    EXPECT_TRUE(second->hasSpecialization(type("int32")->getId(false)));
    EXPECT_FALSE(second->hasSpecialization(type("float")->getId(false)));
    EXPECT_EQ(registered("Y")->getInConnectorType("a")->getType(), type("float"));
}

TEST_F(UnitLoader, InitialValuesAreReadPerType) {
    // The 5 is given for int16 only, by the specialization inside var:default. The state variable
    // has a plain type, so its value needs none.
    writeUnit(
        "x.unit",
        unitDocument(unitType(
            "X",
            connector("a", "T", "<var:default var:val=\"5\">" + specialization("int16") + "</var:default>"),
            "",
            "<unit:statevar var:varname=\"s\" var:type=\"bool\"><var:default "
            "var:val=\"true\"/></unit:statevar>",
            "", templateT)));

    m_registry.loadActorTypes(m_tree.path());

    const std::shared_ptr<ActorType> unit = registered("X");
    ASSERT_TRUE(unit);
    const auto input = unit->getInConnectorType("a");
    EXPECT_EQ(input->getDefaultValue(type("int16")->getId(false)).toString(), "5");
    // No value was given for float, so the input falls back to that of a fresh instance; comparing
    // with one avoids writing its text here.
    EXPECT_EQ(input->getDefaultValue(type("float")->getId(false)).toString(),
              type("float")->createInstance().toString());
    EXPECT_TRUE(unit->getStateVariableType("s")->getDefaultValue().toBool());
}

TEST_F(UnitLoader, PluginLibrariesAreReadWithTheUnitDirectory) {
    // The plugins element goes in through the parameter that otherwise carries the GUI text, which
    // works because guiinfo is optional. The subdirectory shows that loading descends and that the
    // recorded path is the unit's own directory, not the one passed in.
    const std::filesystem::path file =
        writeUnit("deep/x.unit",
                  unitDocument(unitType("X", "", "", "",
                                        "<unit:plugins>"
                                        "<unit:plugin plugin:type=\"simulation\" plugin:library=\"u_x_sim\"/>"
                                        "<unit:plugin plugin:type=\"toolbar\" plugin:library=\"u_x_bar\"/>"
                                        "<unit:plugin plugin:type=\"dialog\" plugin:library=\"u_x_gui\"/>"
                                        "</unit:plugins>") +
                               unitType("Y", "", "")));

    const CapturedLog log;
    m_registry.loadActorTypes(m_tree.path());

    const auto plugins = registered("X")->getTypeInfo()->getPluginInfo();
    EXPECT_EQ(plugins->getPath(), file.parent_path());
    EXPECT_EQ(plugins->getPluginLibraryName(util::XmlString("simulation")), util::XmlString("u_x_sim"));
    EXPECT_EQ(plugins->getPluginLibraryName(util::XmlString("dialog")), util::XmlString("u_x_gui"));
    // Of three entries two remain: toolbar is reported and dropped without harming the unit.
    EXPECT_EQ(std::distance(plugins->begin(), plugins->end()), 2);
    EXPECT_EQ(log.complaints(),
              std::vector<std::string>{"Warning: Unknown plugin type \"toolbar\". Ignoring."});
    // Without "unit:plugins" the record still knows where the unit lives.
    const auto none = registered("Y")->getTypeInfo()->getPluginInfo();
    ASSERT_TRUE(none);
    EXPECT_EQ(none->getPath(), file.parent_path());
    EXPECT_EQ(none->begin(), none->end());
}

// A description that fails validation is skipped whole with the reader's
// message; so is a plug-in library name with a path in it.
TEST_F(UnitLoader, AnInvalidDescriptionIsSkippedAndTheOthersLoad) {
    // The pattern for library names admits neither slash nor backslash, so the file is already
    // refused while it is read.
    const std::filesystem::path badPlugin =
        writeUnit("a.unit", unitDocument(unitType("A", "", "", "",
                                                  "<unit:plugins><unit:plugin plugin:type=\"simulation\" "
                                                  "plugin:library=\"../../tmp/u_evil\"/></unit:plugins>")));
    // The unit:state element is missing. In the content model below only elements with a question
    // mark may be left out, so a unit without state variables still needs an empty one.
    const std::filesystem::path noState = writeUnit(
        "b.unit", unitDocument("<unit:unittype unit:id=\"B\"><unit:typeTemplates/><unit:connectors><unit:in/>"
                               "<unit:out/></unit:connectors></unit:unittype>"));
    writeUnit("c.unit", unitDocument(unitType("C", "", "")));

    const CapturedLog log;
    m_registry.loadActorTypes(m_tree.path());

    EXPECT_EQ(registeredIds(), std::vector<std::string>{"C"});
    const struct {
        std::filesystem::path file;
        std::string reason;
    } expected[] = {
        {badPlugin, "value '../../tmp/u_evil' does not match regular expression facet '[^/\\\\]*'"},
        {noState, "missing elements in content model "
                  "'(typeTemplates,connectors,state,guiinfo?,plugins?,codegen?)'"},
    };
    for (const auto& failure : expected) {
        const std::string head = "Error: Failed to load file \"" + failure.file.string() +
                                 "\".\nError at file \"" + failure.file.string() + "\", line 2, column ";
        // With position 0, rfind tests for a prefix. Searching keeps the test independent of the
        // order in which the files are read. The calls to complaints must refer to the same
        // container for the iterators to belong together.
        const auto line = std::find_if(log.complaints().begin(), log.complaints().end(),
                                       [&](const std::string& text) { return text.rfind(head, 0) == 0; });
        ASSERT_NE(line, log.complaints().end()) << head;
        // The colon and line breaks enclose the reason, so it must fill a whole line of the
        // message.
        EXPECT_NE(line->find(":\n" + failure.reason + "\n"), std::string::npos) << *line;
    }
    EXPECT_EQ(log.complaints().size(), 2u);
}

} // namespace
