#pragma once

#include "orvogen/model/GuiInfo.h"
#include "orvogen/observer/DataRole.h"
#include "orvogen/sdf/ActorVariantAttributes.h"
#include "orvogen/sdf/ActorVariantResourceRequirementContainer.h"
#include "util/SharedForThisEnabled.h"
#include "util/UniqueId.h"
#include "util/XmlString.h"

#include <map>
#include <memory>
#include <string>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::sdf {

class Actor;
class ActorDevice;
class ActorType;
class ActorTypeSpecializationDescriptor;
class Model;

// A block type as a device offers it: bound to a device instance and, once a
// program uses it, to that dataflow subprogram. It presets the values of each
// new actor, and while an actor of it is in a graph it holds one claim of its
// resources on the device.
class ActorVariantDescriptor
    : public util::SharedForThisEnabled<ActorVariantDescriptor>,
      public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    using ObservableType =
        util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>;
    // Variable name to value text.
    using ValueMap = std::map<std::string, util::XmlString>;

    // A variant without requirements, GUI information or attributes, used by
    // no actor. With a device it enters the registry of the device's project
    // under its identifier; a refusal there is ignored. The type choices, when
    // given, are made in every new actor; copies of the variant share them.
    static std::shared_ptr<ActorVariantDescriptor>
    create(Model* program, ActorDevice* device, const util::XmlString& name,
           const util::UniqueId<ActorType>& type, const ValueMap& inValues, const ValueMap& stateValues,
           const std::shared_ptr<ActorTypeSpecializationDescriptor>& typeChoices = nullptr);
    ActorVariantDescriptor(const ActorVariantDescriptor&) = delete;
    ActorVariantDescriptor& operator=(const ActorVariantDescriptor&) = delete;
    ~ActorVariantDescriptor() override;

    // Makes the variant's type choices in the new actor's inputs, outputs and
    // state variables, then writes the preset values into its inputs and state
    // variables, each as a value of the variable's type as chosen; names the
    // actor lacks are logged and skipped.
    void initializeActor(Actor& actor) const;
    // Adds the "dev:resource" entries of a "dev:unitRequirements" element.
    // The device, when given, names where the variant was described in
    // messages. Throws util::ErrorFetchingAttributeException for a quantity
    // that is no integer.
    void readResourceRequirements(const util::XmlString& variantName, const xercesc::DOMElement* requirements,
                                  const ActorDevice* device);

    // Whether the device still has, for the variant's program, all that one
    // more actor of the variant claims; true without a device, which nothing
    // is claimed on.
    bool resourcesSuffice() const;
    // Claims the requirements when an actor of the variant enters a graph
    // (GraphElementAdded) and frees them when it leaves (GraphElementRemoved),
    // counting the actors in graphs.
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

    const util::UniqueId<ActorVariantDescriptor>& getId() const { return m_id; }
    Model* getProgram() const { return m_program; }
    ActorDevice* getDeviceInstance() const { return m_device; }
    const util::XmlString& getName() const { return m_name; }
    // The device model renames dynamic variants, their bound copies with them.
    void setName(const util::XmlString& name) { m_name = name; }
    const util::UniqueId<ActorType>& getActorTypeId() const { return m_type; }
    // The unit type from the unit library; empty when it is not registered.
    std::shared_ptr<ActorType> getActorType() const;
    const ValueMap& getInConnectorValues() const { return m_inValues; }
    const ValueMap& getStateVariableValues() const { return m_stateValues; }
    // Empty when the variant leaves its actors' type templates as they are.
    const std::shared_ptr<ActorTypeSpecializationDescriptor>& getTypeChoices() const { return m_typeChoices; }
    // Copies of a variant take over the requirements and the GUI information.
    ActorVariantResourceRequirementContainer& getResourceRequirements() { return m_requirements; }
    const ActorVariantResourceRequirementContainer& getResourceRequirements() const { return m_requirements; }
    orvogen::model::GuiInfo& getGuiInfo() { return m_guiInfo; }
    const orvogen::model::GuiInfo& getGuiInfo() const { return m_guiInfo; }
    // The number of actors of the variant now in graphs.
    int getUseCount() const { return m_useCount; }
    const std::shared_ptr<ActorVariantAttributes>& getAttributes() const { return m_attributes; }
    // Copies share the attribute set of the variant they copy.
    void setAttributes(const std::shared_ptr<ActorVariantAttributes>& attributes) {
        m_attributes = attributes;
    }

private:
    ActorVariantDescriptor(Model* program, ActorDevice* device, const util::XmlString& name,
                           const util::UniqueId<ActorType>& type, const ValueMap& inValues,
                           const ValueMap& stateValues,
                           const std::shared_ptr<ActorTypeSpecializationDescriptor>& typeChoices);

    util::UniqueId<ActorVariantDescriptor> m_id;
    Model* m_program;
    ActorDevice* m_device;
    util::XmlString m_name;
    util::UniqueId<ActorType> m_type;
    ValueMap m_inValues;
    ValueMap m_stateValues;
    std::shared_ptr<ActorTypeSpecializationDescriptor> m_typeChoices;
    ActorVariantResourceRequirementContainer m_requirements;
    int m_useCount = 0;
    orvogen::model::GuiInfo m_guiInfo;
    std::shared_ptr<ActorVariantAttributes> m_attributes;
};

} // namespace orvogen::sdf
