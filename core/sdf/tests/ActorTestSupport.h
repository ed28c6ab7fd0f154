/*
 * Gives each test a fresh project, device and graph and fills the process-wide type registries in
 * SetUp, which TearDown clears again. variantOf() binds a variant to the fixture's device, and
 * make() hands its ids to Actor::create, which searches for the variant through TestDevice. Tests
 * steer TestDevice through its public fields and read back what it noted, while the callbacks take
 * calls without effect. Recorder and ParsedXml help with notifications and XML, and in both the
 * order of destruction matters.
 */
#pragma once

// What actors live among: a subprogram and its graph, test doubles of the
// device instance they are made for and of a run-time session, and a small
// unit library.

#include "SdfTestSupport.h"
#include "orvogen/Exceptions.h"
#include "orvogen/model/PrimitiveType.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorDevice.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/BasicActorType.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvogen/sdf/plugin/RunSession.h"
#include "plugin/simulation/DeviceCallback.h"
#include "util/XmlSerializer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

namespace actor_testing {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;
using ObservableBase = util::observer::Observable<DataRole, Variant>;

// Answers every data and buffer call with nothing.
template <class Base> class Silent : public Base {
public:
    // The base is a template parameter because the device and the block callback declare the same
    // data and buffer calls. Each override here must therefore exist in both bases, or the class
    // won't compile for one of them.
    Variant readInput(const char*) const override { return Variant(); }
    void writeInput(const char*, const Variant&) override {}
    Variant getInputProperty(const char*, const char*) const override { return Variant(); }
    // The property setters answer false: nothing was taken, in line with the getters, which give
    // back an empty Variant.
    bool setInputProperty(const char*, const char*, const Variant&) override { return false; }
    Variant readOutput(const char*) const override { return Variant(); }
    void writeOutput(const char*, const Variant&) override {}
    Variant getOutputProperty(const char*, const char*) const override { return Variant(); }
    bool setOutputProperty(const char*, const char*, const Variant&) override { return false; }
    Variant readStateVariable(const char*) const override { return Variant(); }
    void writeStateVariable(const char*, const Variant&) override {}
    Variant getStateVariableProperty(const char*, const char*) const override { return Variant(); }
    bool setStateVariableProperty(const char*, const char*, const Variant&) override { return false; }
    Variant readConfigVariable(const char*) const override { return Variant(); }
    void writeConfigVariable(const char*, const Variant&) override {}
    Variant getConfigVariableProperty(const char*, const char*) const override { return Variant(); }
    bool setConfigVariableProperty(const char*, const char*, const Variant&) override { return false; }
    void beginTransaction(const QString&) override {}
    void endTransaction() override {}
    void setValueChangedAsync() override {}
    void registerInputBufferSize(const char*, unsigned) override {}
    void registerOutputBufferSize(const char*, unsigned) override {}
    void registerStateVariableBufferSize(const char*, unsigned) override {}
    void registerConfigVariableBufferSize(const char*, unsigned) override {}
    void deregisterInputBufferSize(const char*, unsigned) override {}
    void deregisterOutputBufferSize(const char*, unsigned) override {}
    void deregisterStateVariableBufferSize(const char*, unsigned) override {}
    void deregisterConfigVariableBufferSize(const char*, unsigned) override {}
    // A literal and not null, so a caller can use it as a C string straight away.
    const char* basePath() const override { return ""; }
};

class SilentDeviceCallback : public Silent<plugin::simulation::DeviceCallback> {
public:
    plugin::simulation::DeviceCallback* getParent() const override { return nullptr; }
    bool connect() override { return false; }
    bool disconnect() override { return false; }
    void connected() override {}
    void disconnected() override {}
    void postMessage(plugin::plugin::DataRole, const Variant&) override {}
    bool hasActorVariant(const char*) const override { return false; }
    // Leaves the arrays and the count untouched, as getInputs and getOutputs do. A caller must set
    // them before the call if it reads them afterwards.
    void getActorVariants(char***, char***, int*) const override {}
    int getActorVariantGlobalUseCount(const char*) const override { return -1; }
    bool hasInput(const char*) const override { return false; }
    void getInputs(char***, int*) const override {}
    bool hasOutput(const char*) const override { return false; }
    void getOutputs(char***, int*) const override {}
};

// A block's callback in a running session.
class RuntimeCallback : public Silent<plugin::simulation::UnitCallback> {
public:
    // There is no way from this block callback to a device, so code that asks for one has to cope
    // with null.
    plugin::simulation::DeviceCallback* getDeviceCallback() const override { return nullptr; }
    const char* getVariantName() const override { return ""; }
    bool isGuiVisible() const override { return false; }
};

// A device instance that offers every variant bound to it, has the
// resource quantities a test gives it and records what is claimed.
class TestDevice : public orvogen::sdf::ActorDevice {
public:
    // The project is kept as a plain pointer and not owned, so it must outlive the device.
    TestDevice(const std::string& name, orvogen::model::Project* project)
        : m_name(name), m_project(project) {}

    const util::XmlString& instanceName() const override { return m_name; }
    orvogen::model::Project* getProject() const override { return m_project; }
    // Points to a member, so the callback lives just as long as the device and must not be deleted
    // by whoever receives it.
    plugin::simulation::DeviceCallback* getDeviceCallback() override { return &callback; }
    std::optional<TypeOrigin> deviceTypeOrigin() const override { return origin; }
    ActorDevice*
    findActorVariantDeviceInstance(const orvogen::sdf::ActorVariantDescriptor& variant) override {
        // A variant belongs to the device whose address it was created with. If that isn't this
        // one, the search goes down the chain of sub-devices and gives null at its end. The chain
        // must not lead back to itself, or the search would never stop.
        if (variant.getDeviceInstance() == this)
            return this;
        return subDevice ? subDevice->findActorVariantDeviceInstance(variant) : nullptr;
    }
    int getAvailableQuantity(orvogen::sdf::Model*, const util::XmlString& resource) const override {
        // Looks the name up without adding it; a resource that no test has set counts as 0.
        const auto entry = available.find(resource.toStdString());
        return entry != available.end() ? entry->second : 0;
    }
    bool claimResources(orvogen::sdf::Model*,
                        const orvogen::sdf::ActorVariantResourceRequirementContainer& requirements) override {
        // Subtracts without checking what is left, so a count can fall below zero: with 1 "pwm"
        // and two entries of 1 each, it ends at -1. A name not yet in the map starts from 0.
        for (const auto& [resource, quantity] : requirements)
            available[resource.toStdString()] -= quantity;
        events.push_back("claim");
        // The answer comes from the flag alone. Quantities and events have changed by then even
        // when it is false, which a test of a failing claim has to allow for.
        return claimSucceeds;
    }
    bool freeResources(orvogen::sdf::Model*,
                       const orvogen::sdf::ActorVariantResourceRequirementContainer& requirements) override {
        // The exact reverse of claimResources: the same requirements bring the counts back to
        // where they were. Freeing what was not claimed raises them above the start.
        for (const auto& [resource, quantity] : requirements)
            available[resource.toStdString()] += quantity;
        events.push_back("free");
        return freeSucceeds;
    }
    void incrementActorVariantGlobalUseCount(const util::XmlString& variant) override {
        // Only notes the call and keeps no count. Tests compare the text, so the word, the single
        // space and the variant name are part of the format.
        events.push_back("increment " + variant.toStdString());
    }
    void decrementActorVariantGlobalUseCount(const util::XmlString& variant) override {
        events.push_back("decrement " + variant.toStdString());
    }

    std::map<std::string, int> available;
    bool claimSucceeds = true;
    bool freeSucceeds = true;
    // Claims, frees and changes of the use count share one list, so tests can check their order
    // among each other.
    std::vector<std::string> events;
    std::optional<TypeOrigin> origin;
    // Not owned; the sub-device has to live as long as searches may pass through this one.
    TestDevice* subDevice = nullptr;
    SilentDeviceCallback callback;

private:
    util::XmlString m_name;
    orvogen::model::Project* m_project;
};

// A project with one device and one subprogram, a type table of int16, float and
// bool, and in the unit library a block type "ZEB GmbH Test Gain" with a type
// template "T" (int16 or float, int16 chosen): inputs "a" (T), "b" (T) and
// "gain" (float), output "y" (T), state variables "memory" (T) and "count"
// (int16); plus the global-variable writer and reader with "new_value" and
// "value" of a template "G".
class ActorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        orvogen::model::TypeRegistry::init();
        // The primitive types are entered before the actor types are built, since the templates
        // refer to them by id only.
        for (const std::shared_ptr<orvogen::model::Type> type : {int16, float32, boolean})
            orvogen::model::TypeRegistry::singleton().addType(type->getId(true), type->getXmlId(true), type);

        gainType = orvogen::sdf::BasicActorType::create("ZEB GmbH Test Gain");
        // One template object serves "a", "b", "y" and "memory". This is what ties their types
        // together; a template for each would let them be chosen separately.
        const auto t = typeTemplate(*gainType, "T");
        gainType->addInConnectorType(t, "a");
        gainType->addInConnectorType(t, "b");
        gainType->addInConnectorType(float32, "gain");
        gainType->addOutConnectorType(t, "y");
        gainType->addStateVariableType(t, "memory");
        gainType->addStateVariableType(int16, "count");
        writerType = orvogen::sdf::BasicActorType::create("ZEB GmbH Global Variable Writer");
        // Writer and reader each get a "G" of their own, so a choice made in one type doesn't
        // reach the other.
        writerType->addInConnectorType(typeTemplate(*writerType, "G"), "new_value");
        readerType = orvogen::sdf::BasicActorType::create("ZEB GmbH Global Variable Reader");
        readerType->addOutConnectorType(typeTemplate(*readerType, "G"), "value");
        for (const std::shared_ptr<orvogen::sdf::ActorType> type : {gainType, writerType, readerType})
            orvogen::sdf::ActorTypeRegistry::singleton().addType(type->getId(), type->getXmlId(), type);
    }

    void TearDown() override {
        // The registry is shared by the whole process, so the three types must be taken out under
        // the ids they were entered with, or they would still be there in the next test.
        for (const std::shared_ptr<orvogen::sdf::ActorType> type : {gainType, writerType, readerType})
            orvogen::sdf::ActorTypeRegistry::singleton().removeType(type->getId(), type->getXmlId());
        orvogen::model::TypeRegistry::init();
    }

    // Builds a template with int16 and float to choose from, int16 chosen, and enters it in the
    // owner, so that tests can fetch it again by name with getType(). The caller still has to use
    // it for the variables.
    std::shared_ptr<orvogen::model::Type> typeTemplate(orvogen::sdf::BasicActorType& owner,
                                                       const char* name) const {
        const std::shared_ptr<orvogen::model::Type> made = orvogen::model::TypeTemplate::create(name);
        auto& t = static_cast<orvogen::model::TypeTemplate&>(*made);
        t.addSpecialization(int16->getId(true));
        t.addSpecialization(float32->getId(true));
        t.setDefaultSpecializationId(int16->getId(true));
        t.setCurrentSpecializationId(int16->getId(true));
        // With true these are the ids of the template itself. getXmlId(false) would give "int16",
        // the chosen specialization, and the template could not be found as "T".
        owner.addType(made->getId(true), made->getXmlId(true), made);
        return made;
    }

    // Binding the variant to the fixture's device is what lets that device find it during
    // creation. Each call makes a new descriptor, even for a name used before.
    std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>
    variantOf(const std::shared_ptr<orvogen::sdf::BasicActorType>& type, const char* name,
              const orvogen::sdf::ActorVariantDescriptor::ValueMap& inValues = {},
              const orvogen::sdf::ActorVariantDescriptor::ValueMap& stateValues = {}) {
        return orvogen::sdf::ActorVariantDescriptor::create(nullptr, &device, name, type->getId(), inValues,
                                                            stateValues);
    }

    // Hands over ids only and may return null when creation is refused. The tests that need the
    // graph to know the actor add it themselves.
    std::shared_ptr<orvogen::sdf::Actor>
    make(const std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>& variant, const util::XmlString& name) {
        return orvogen::sdf::Actor::create(graph, variant->getActorTypeId(), name, &device, variant->getId());
    }

    // What the graph tells an actor and its variant when it inserts or removes it.
    static void enterGraph(const std::shared_ptr<orvogen::sdf::Actor>& actor) {
        // Sends the message alone, with the actor as both sender and value; the graph itself is
        // not asked to insert anything.
        actor->notify(DataRole::GraphElementAdded, actor.get(), Variant(actor));
    }
    static void leaveGraph(const std::shared_ptr<orvogen::sdf::Actor>& actor) {
        actor->notify(DataRole::GraphElementRemoved, actor.get(), Variant(actor));
    }

    static std::shared_ptr<orvogen::model::TypeTemplate>
    templateOf(const std::shared_ptr<orvogen::model::Variable>& variable) {
        // Null for a variable of plain type such as "gain", so check the result before using it.
        return std::dynamic_pointer_cast<orvogen::model::TypeTemplate>(variable->getType());
    }

    const std::shared_ptr<orvogen::model::PrimitiveType> int16 =
        orvogen::model::PrimitiveType::create("int16", 16, true, "0");
    const std::shared_ptr<orvogen::model::PrimitiveType> float32 =
        orvogen::model::PrimitiveType::create("float", 32, true, "0");
    const std::shared_ptr<orvogen::model::PrimitiveType> boolean =
        orvogen::model::PrimitiveType::create("bool", 1, false, "false");
    // The order of these members matters: device and model are built from the project's plain
    // pointer and the graph comes from the model. Members are destroyed in reverse, so the device
    // goes before the project it points to.
    const std::shared_ptr<orvogen::model::Project> project = orvogen::model::Project::create();
    TestDevice device{"Board", project.get()};
    const std::shared_ptr<orvogen::sdf::Model> model = orvogen::sdf::Model::create(project.get(), "Main");
    const std::shared_ptr<orvogen::sdf::SDFGraph> graph = model->getSDFGraph();
    // The three block types are null until SetUp has run, unlike the members above them.
    std::shared_ptr<orvogen::sdf::BasicActorType> gainType;
    std::shared_ptr<orvogen::sdf::BasicActorType> writerType;
    std::shared_ptr<orvogen::sdf::BasicActorType> readerType;
};

// A fragment parsed without validation; the XML library runs while it exists.
class ParsedXml {
public:
    explicit ParsedXml(const std::string& text) : m_parser(std::make_unique<xercesc::XercesDOMParser>()) {
        m_parser->setDoNamespaces(true);
        // The source only refers to the bytes of the text, which therefore have to last until
        // parse() returns; the resulting document doesn't need them.
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                          util::XmlString("fragment"));
        m_parser->parse(source);
        // Errors and a missing document both end in an exception, so root() can use the document
        // without checking it.
        if (m_parser->getErrorCount() != 0 || !m_parser->getDocument())
            throw std::runtime_error("unreadable fragment");
    }

    // The element belongs to the parser's document and is valid only while this object exists.
    const xercesc::DOMElement* root() const { return m_parser->getDocument()->getDocumentElement(); }

private:
    // Has to stay declared before the parser: members are built in this order and destroyed in
    // reverse, so the XML library is started before the parser is made and ended after it is gone.
    util::XmlSerializer m_running;
    std::unique_ptr<xercesc::XercesDOMParser> m_parser;
};

// Every notification of an observable, with its sender and value.
class Recorder : public util::observer::Observer<DataRole, Variant> {
public:
    struct Call {
        DataRole role;
        // Meant for comparing addresses. It doesn't keep the sender alive, so don't follow it once
        // the observable may be gone.
        ObservableBase* sender;
        Variant value;
    };

    // Without this, an observable that lives longer, such as the fixture's graph or device, would
    // go on notifying a recorder that no longer exists.
    ~Recorder() override { detachFromObservables(); }
    void on_notify(const DataRole& role, ObservableBase* sender, const Variant& value) override {
        calls.push_back({role, sender, value});
    }

    // Keeps order and repeats, so comparing with an expected list also checks how many
    // notifications came.
    std::vector<DataRole> roles() const {
        std::vector<DataRole> result;
        for (const Call& call : calls)
            result.push_back(call.role);
        return result;
    }

    // Open to tests so that they can clear it and count only what follows.
    std::vector<Call> calls;
};

} // namespace actor_testing
