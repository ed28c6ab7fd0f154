// The installed unit descriptions of the computing blocks against the block
// libraries themselves: every block type of the block catalogue has a unit
// that names its built simulation library, and the block, run on the unit's
// declarations and initial values, touches only variables the unit declares.

#include "Catalogue.h"
#include "ActorTestSupport.h"
#include "orvogen/sdf/ActorTypeInfo.h"
#include "orvogen/sdf/ConnectorType.h"
#include "orvogen/sdf/StateVariableType.h"
#include "plugin/plugin/Factory.h"
#include "plugin/simulation/Factory.h"
#include "plugin/simulation/Interface.h"
#include "plugin/simulation/Unit.h"
#include "plugin/simulation/UnitDelegate.h"
#include "testing/BuildTree.h"
#include "util/PluginInfo.h"

#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace sdf_testing;
using orvogen::sdf::ActorType;
using zeb::core::variant::Variant;

// The block types with a dialog or schematic library.
struct GuiLibraries {
    // Library names without a file extension; an empty string means that the unit names none.
    const char* dialog;
    const char* schematic;
};

// Keyed by block type identifier. A type that is not listed is expected to have neither library,
// so a block that gains a dialog or schematic library needs an entry here.
const std::map<std::string, GuiLibraries> guiLibraries{
    {"ZEB GmbH Addition", {"u_addition_gui", ""}},
    {"ZEB GmbH Subtraction", {"u_sub_gui", ""}},
    {"ZEB GmbH Type Cast", {"u_typecast_gui", ""}},
    {"ZEB GmbH Multiplexer", {"u_multiplexer_gui", "u_multiplexer_gui"}},
    {"ZEB GmbH Demultiplexer", {"u_demultiplexer_gui", "u_demultiplexer_gui"}},
    {"ZEB GmbH OLED Display", {"u_display_gui", "u_display_gui"}},
    {"ZEB GmbH Text Writer", {"u_display_gui", ""}},
    {"ZEB GmbH Analog Input", {"u_analoginput_gui", "u_analoginput_gui"}},
    {"ZEB GmbH Temperature Sensor", {"u_tempsensor_gui", "u_tempsensor_gui"}},
    {"ZEB GmbH Accelerometer Axis", {"u_accelerometer_axis_gui", "u_accelerometer_axis_gui"}},
    {"ZEB GmbH Port Pin Reader", {"u_portpin_gui", "u_portpin_gui"}},
    {"ZEB GmbH Port Pin Writer", {"u_portpin_gui", "u_portpin_gui"}},
    {"ZEB GmbH Input Capture", {"u_inputcapture_gui", "u_inputcapture_gui"}},
    {"ZEB GmbH Lumbrel Vesk Protocol", {"u_communication_lumbrelveskprotocol_gui", ""}},
    {"ZEB GmbH Oscilloscope", {"u_scope_gui", ""}},
    {"ZEB GmbH Value Display", {"u_valuedisplay_gui", "u_valuedisplay_gui"}},
    {"ZEB GmbH Interval Display", {"u_intervaldisplay_gui", ""}},
    {"HNT Service Interface", {"u_service_gui", ""}},
    {"ZEB GmbH Constant", {"u_constant_gui", "u_constant_gui"}},
    {"ZEB GmbH Step Function", {"u_stepfunction_gui", "u_stepfunction_gui"}},
    {"PXR Dead Zone Controller", {"u_deadzonecontroller_gui", ""}},
    {"PXR Cubic Rational Function", {"u_rationalfunction_gui", ""}},
    {"ZEB GmbH Hold Element", {"u_holdelement_gui", ""}},
    {"HNT DeltaT", {"u_deltat_gui", ""}},
    {"ZEB GmbH Timer", {"u_timer_gui", ""}},
};

std::string libraryName(const ActorType& unit, const char* kind) {
    // The tests ask for the kinds "simulation", "dialog" and "schematic", and expect an empty
    // string for a kind the unit does not name.
    return unit.getTypeInfo()->getPluginInfo()->getPluginLibraryName(util::XmlString(kind)).toStdString();
}

// The engine's side of a block as the unit declares it: every input and state
// variable holds its initial value, every connector and state variable has
// its data type as property "type". Anything else the block asks for is
// recorded as a complaint.
class DeclaredVariables : public actor_testing::Silent<plugin::simulation::UnitCallback> {
public:
    // Copies what the unit declares into the maps, one loop per kind, before a block runs; later
    // calls are checked against these entries.
    explicit DeclaredVariables(const ActorType& unit) {
        for (auto entry = unit.getInConnectorTypesBegin(); entry != unit.getInConnectorTypesEnd(); ++entry)
            declare("input", *ActorType::ConnectorTypeContainer::valueFromIterator(entry));
        for (auto entry = unit.getOutConnectorTypesBegin(); entry != unit.getOutConnectorTypesEnd(); ++entry)
            declare("output", *ActorType::ConnectorTypeContainer::valueFromIterator(entry));
        for (auto entry = unit.getStateVariableTypesBegin(); entry != unit.getStateVariableTypesEnd();
             ++entry)
            declare("state variable", *ActorType::StateVariableTypeContainer::valueFromIterator(entry));
    }

    const std::vector<std::string>& complaints() const { return m_complaints; }
    void complain(const std::string& text) { m_complaints.push_back(text); }

    // The declared outputs that no call wrote.
    std::vector<std::string> unwrittenOutputs() const {
        // Looks at writes, not at values: an output holds its initial value from the start and
        // would seem filled even if the block had not written it.
        std::vector<std::string> names;
        for (const auto& [key, value] : m_values)
            if (key.first == "output" && !m_written.count(key.second))
                names.push_back(key.second);
        return names;
    }

    // The calls for inputs, outputs and state variables all end in read, write or propertyOf with
    // the kind as first argument, so one check serves the three kinds.
    Variant readInput(const char* name) const override { return read("input", name); }
    void writeInput(const char* name, const Variant& value) override { write("input", name, value); }
    Variant getInputProperty(const char* name, const char* property) const override {
        return propertyOf("input", name, property);
    }
    Variant readOutput(const char* name) const override { return read("output", name); }
    void writeOutput(const char* name, const Variant& value) override {
        write("output", name, value);
        // Notes the name even if it is undeclared; unwrittenOutputs() goes through declared
        // outputs only, so such a name has no effect there.
        m_written.insert(name);
    }
    Variant getOutputProperty(const char* name, const char* property) const override {
        return propertyOf("output", name, property);
    }
    Variant readStateVariable(const char* name) const override { return read("state variable", name); }
    void writeStateVariable(const char* name, const Variant& value) override {
        write("state variable", name, value);
    }
    Variant getStateVariableProperty(const char* name, const char* property) const override {
        return propertyOf("state variable", name, property);
    }
    // Configuration variables are not among the kinds collected from the unit, so any access is a
    // complaint. The empty value lets the block carry on and show further ones.
    Variant readConfigVariable(const char* name) const override {
        m_complaints.push_back(std::string("read config variable ") + name);
        return Variant();
    }
    void writeConfigVariable(const char* name, const Variant&) override {
        m_complaints.push_back(std::string("write config variable ") + name);
    }

    // The block runs without a device, a named variant or a visible GUI.
    plugin::simulation::DeviceCallback* getDeviceCallback() const override { return nullptr; }
    const char* getVariantName() const override { return ""; }
    bool isGuiVisible() const override { return false; }

private:
    using Key = std::pair<std::string, std::string>;

    void declare(const std::string& kind, const orvogen::model::VariableType& declaration) {
        // The kind is part of the key, so an input and an output of the same name stay apart.
        const Key key{kind, declaration.m_name};
        m_values[key] = declaration.getDefaultValue();
        // Goes through the current specialization, so a connector declared with a template answers
        // with the concrete type chosen for it, not with the template's id.
        m_types[key] = declaration.getType()->getCurrentSpecializationType()->getXmlId(true).toStdString();
    }

    // Answers whether the name is declared and otherwise records a complaint put together from
    // action, kind and name, such as "read undeclared input summand1".
    bool declared(const std::string& kind, const char* name, const char* action) const {
        if (m_values.count({kind, name}))
            return true;
        m_complaints.push_back(std::string(action) + " undeclared " + kind + " " + name);
        return false;
    }

    Variant read(const std::string& kind, const char* name) const {
        // An undeclared name yields an empty value instead of an exception; at() is reached only
        // for keys known to exist.
        return declared(kind, name, "read") ? m_values.at({kind, name}) : Variant();
    }

    void write(const std::string& kind, const char* name, const Variant& value) {
        // An undeclared write is not stored, as that would declare the name and hide later
        // complaints about it.
        if (declared(kind, name, "write"))
            m_values[{kind, name}] = value;
    }

    Variant propertyOf(const std::string& kind, const char* name, const char* property) const {
        // Only "type" has an answer. Another property of a declared name gives an empty value
        // without a complaint.
        if (!declared(kind, name, "ask a property of") || std::string(property) != "type")
            return Variant();
        return Variant(m_types.at({kind, name}));
    }

    std::map<Key, Variant> m_values;
    std::map<Key, std::string> m_types;
    std::set<std::string> m_written;
    // Mutable because the reading calls are const and must still be able to complain.
    mutable std::vector<std::string> m_complaints;
};

// The interface object of a built block library, initialized; null when the
// library or its factory cannot be loaded. Libraries stay loaded.
plugin::simulation::Interface* loadInterface(const std::string& library) {
    const std::string path = (testing_support::binDir() / (library + ".so")).string();
    // RTLD_NOW resolves undefined functions at once, so a library that lacks one fails here and
    // not in the middle of a run. RTLD_LOCAL keeps its symbols, among them the factory symbol
    // these libraries have in common, out of the lookup for libraries loaded later.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    const auto factory = reinterpret_cast<plugin::plugin::Factory<plugin::simulation::Interface>>(
        dlsym(handle, plugin::simulation::factorySymbol));
    if (!factory)
        return nullptr;
    // The factory delivers through its argument; starting with null lets a factory that sets
    // nothing be told from one that worked.
    plugin::simulation::Interface* interface = nullptr;
    factory(&interface);
    // This init() pairs with the deinit() that runOnDeclarations calls on each way out once it has
    // an interface.
    if (interface)
        interface->init();
    return interface;
}

// Starts the block, steps it twice and stops it, as a run does, on the unit's
// declarations; the complaints name what the unit does not declare.
std::vector<std::string> runOnDeclarations(const blocks::test::BlockType& type, const ActorType& unit) {
    // Declared before the delegate that points to it, so it is still there for every call the
    // block makes.
    DeclaredVariables host(unit);
    plugin::simulation::Interface* interface = loadInterface(type.library);
    if (!interface)
        return {std::string("cannot load ") + type.library + ": " + dlerror()};
    plugin::simulation::UnitDelegate delegate(&host);
    plugin::simulation::Unit* block = interface->loadUnit(type.identifier, delegate);
    // There is no block to remove, but the interface was initialized and still has to be shut
    // down.
    if (!block) {
        interface->deinit();
        return {std::string(type.library) + " makes no block"};
    }
    // An exception from the run becomes a complaint, so the block is still removed and the
    // interface still shut down below.
    try {
        block->start();
        block->step();
        block->step();
        block->stop();
    } catch (const std::exception& error) {
        host.complain(std::string("the initial values end the run: ") + error.what());
    }
    // The block goes before the interface that made it is shut down.
    block->remove();
    interface->deinit();
    // Taken after the removal, so wrong accesses made while stopping or being removed count too.
    // Unwritten outputs are appended behind them, which keeps the first wrong access at the front.
    std::vector<std::string> complaints = host.complaints();
    for (const std::string& name : host.unwrittenOutputs())
        complaints.push_back("output " + name + " never written");
    return complaints;
}

class InstalledBlockUnits : public InstalledTypeTable {
protected:
    void SetUp() override {
        InstalledTypeTable::SetUp();
        m_registry.loadActorTypes(dataDirectory() / "units");
    }

    // A registry of its own rather than the singleton, so the loaded units go away with the test.
    orvogen::sdf::ActorTypeRegistry m_registry;
};

TEST_F(InstalledBlockUnits, EveryCatalogueTypeHasAUnitNamingItsBuiltLibraries) {
    for (const blocks::test::BlockType& type : blocks::test::catalogue()) {
        SCOPED_TRACE(type.identifier);
        const std::shared_ptr<ActorType> unit = m_registry.getType(util::XmlString(type.identifier));
        // An ASSERT, since the lines below use the unit; a missing one ends the test instead of
        // dereferencing null.
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->getTypeInfo()->getPluginInfo()->getPath().extension(), ".unit");
        EXPECT_EQ(libraryName(*unit, "simulation"), type.library);
        // A unit could name the right library although it was not built, so the file itself is
        // looked for as well.
        EXPECT_TRUE(
            std::filesystem::is_regular_file(testing_support::binDir() / (std::string(type.library) + ".so")));
        const auto gui = guiLibraries.find(type.identifier);
        const GuiLibraries expected = gui != guiLibraries.end() ? gui->second : GuiLibraries{"", ""};
        EXPECT_EQ(libraryName(*unit, "dialog"), expected.dialog);
        EXPECT_EQ(libraryName(*unit, "schematic"), expected.schematic);
    }
}

TEST_F(InstalledBlockUnits, BlocksTouchOnlyWhatTheirUnitsDeclare) {
    for (const blocks::test::BlockType& type : blocks::test::catalogue()) {
        SCOPED_TRACE(type.identifier);
        const std::shared_ptr<ActorType> unit = m_registry.getType(util::XmlString(type.identifier));
        ASSERT_TRUE(unit);
        // Compared with an empty list rather than tested for emptiness, so that a failure prints
        // the complaints themselves.
        EXPECT_EQ(runOnDeclarations(type, *unit), std::vector<std::string>());
    }
}

// A block that reads a name its unit lacks is caught: the check itself works.
TEST_F(InstalledBlockUnits, AnUndeclaredInputIsReported) {
    const blocks::test::BlockType* addition = blocks::test::findBlockType("ZEB GmbH Addition");
    const std::shared_ptr<ActorType> multiplication =
        m_registry.getType(util::XmlString("ZEB GmbH Multiplication"));
    ASSERT_TRUE(addition);
    ASSERT_TRUE(multiplication);
    // Runs the addition block on the declarations of the multiplication unit, which has no input
    // summand1.
    const std::vector<std::string> complaints = runOnDeclarations(*addition, *multiplication);
    ASSERT_FALSE(complaints.empty());
    EXPECT_EQ(complaints.front(), "read undeclared input summand1");
}

} // namespace
