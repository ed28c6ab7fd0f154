// What a device instance gains after it was made: dynamic inputs, outputs and
// actor variants, and the copies of its variants bound to each program.

#include "orvogen/Exceptions.h"
#include "orvogen/device/connection/Connection.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantAttributes.h"
#include "orvogen/sdf/ActorVariantRegistry.h"

#include <algorithm>

namespace orvogen::device::model {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

namespace {

// Attribute values are stored as text, so flags are written as these two words.
const char* boolText(bool value) {
    return value ? "true" : "false";
}

// Observers receive the identifier of a variant rather than its descriptor.
Variant identifierOf(const orvogen::sdf::ActorVariantDescriptor& descriptor) {
    return Variant(descriptor.getId());
}

// Accepts null so that callers can pass pluginDevice() untested. The texts are temporaries that
// live until the call returns, so the plug-in has to copy what it wants to keep. A variant whose
// actor type is not found is announced with an empty type.
void tellVariantAdded(::plugin::simulation::Device* device,
                      const orvogen::sdf::ActorVariantDescriptor& variant) {
    if (!device)
        return;
    const auto type = variant.getActorType();
    device->on_actorVariantAdded(variant.getName().toStdString().c_str(),
                                 type ? type->getXmlId().toStdString().c_str() : "");
}

} // namespace

// Returns null, with nothing changed, when the type is not registered. A name already taken by a
// dynamic variable of the same kind ends in the exception from reinsertDynamicVariable.
std::shared_ptr<orvogen::model::Variable>
DeviceInstance::addDynamicVariable(const std::string& name, const util::XmlString& typeId, VarT kind) {
    const orvogen::model::TypeRegistry& types = orvogen::model::TypeRegistry::singleton();
    const std::shared_ptr<orvogen::model::Type> type = types.getType(typeId);
    if (!type)
        return nullptr;
    const auto declaration = orvogen::model::VariableType::create(type, name);
    // For a template the defaults are set per specialization, each taken from the specialization
    // itself. Identifiers that the registry cannot resolve are skipped.
    if (orvogen::model::isTypeTemplate(type.get())) {
        for (auto id = type->getSpecializationsBegin(); id != type->getSpecializationsEnd(); ++id) {
            if (const auto specialization = types.getType(*id))
                declaration->setDefaultValue(specialization, specialization->defaultValue());
        }
    } else {
        declaration->setDefaultValue(type, type->defaultValue());
    }
    const auto variable =
        orvogen::model::Variable::create(declaration, type, orvogen::model::VariableType::ReadWrite);
    // A new variable takes the same way in as one that is put back, so the duplicate check, the
    // maps and the notice to the plug-in are written once.
    reinsertDynamicVariable(variable, kind);
    return variable;
}

// The variable goes in as the same object, value included, so what removeDynamicVariable returned
// can be handed back here. Any kind other than Input is treated as an output.
void DeviceInstance::reinsertDynamicVariable(const std::shared_ptr<orvogen::model::Variable>& variable,
                                             VarT kind) {
    const std::string& name = variable->getVarName();
    const std::string typeId = variable->getType()->getXmlId(false).toStdString();
    if (kind == Input) {
        // Checked before the maps are touched, so a refused name leaves the instance as it was.
        if (m_dynamicInputs.find(name) != m_dynamicInputs.end())
            throw orvogen::DeviceInputAlreadyExists(m_name, name);
        m_dynamicInputs[name] = variable->getVarType();
        m_inputs[name] = variable;
        // Rebuilt before the plug-in is told, so that a plug-in calling back from its notification
        // meets the finished change.
        buildVars(Input);
        if (auto* device = pluginDevice())
            device->on_inputAdded(name.c_str(), typeId.c_str());
    } else {
        if (m_dynamicOutputs.find(name) != m_dynamicOutputs.end())
            throw orvogen::DeviceOutputAlreadyExists(m_name, name);
        m_dynamicOutputs[name] = variable->getVarType();
        m_outputs[name] = variable;
        buildVars(Output);
        if (auto* device = pluginDevice())
            device->on_outputAdded(name.c_str(), typeId.c_str());
    }
}

std::shared_ptr<orvogen::model::Variable> DeviceInstance::removeDynamicVariable(const std::string& name,
                                                                                VarT kind) {
    // A dynamic variable stands in two maps under one name: its declaration in the first, the
    // variable itself in the second. Both entries must come and go together.
    auto& dynamic = kind == Input ? m_dynamicInputs : m_dynamicOutputs;
    auto& variables = kind == Input ? m_inputs : m_outputs;
    // The dynamic map decides. An input that is not dynamic is reported as nonexistent here, even
    // though m_inputs holds it.
    if (dynamic.find(name) == dynamic.end()) {
        if (kind == Input)
            throw orvogen::DeviceInputDoesNotExist(m_name, name);
        throw orvogen::DeviceOutputDoesNotExist(m_name, name);
    }
    // The shared pointer is copied before the entry is erased, which keeps the variable alive for
    // the caller to put back later.
    const auto variable = variables.find(name)->second;
    variables.erase(name);
    dynamic.erase(name);
    buildVars(kind);
    if (auto* device = pluginDevice()) {
        if (kind == Input)
            device->on_inputRemoved(name.c_str());
        else
            device->on_outputRemoved(name.c_str());
    }
    return variable;
}

void DeviceInstance::renameDynamicVariable(const std::string& oldName, const std::string& newName, VarT kind,
                                           std::shared_ptr<orvogen::model::Variable>* removed,
                                           std::shared_ptr<orvogen::model::Variable>* newVariable) {
    auto& dynamic = kind == Input ? m_dynamicInputs : m_dynamicOutputs;
    auto& variables = kind == Input ? m_inputs : m_outputs;
    // Renaming a variable to the name it already has is refused as well, since that name is found
    // in the map. Nothing has changed at this point.
    if (dynamic.find(newName) != dynamic.end()) {
        if (kind == Input)
            throw orvogen::DeviceInputAlreadyExists(m_name, newName);
        throw orvogen::DeviceOutputAlreadyExists(m_name, newName);
    }
    // The caller's pointer is overwritten only when the old name is found; otherwise what the
    // caller passed in is used below.
    if (const auto old = variables.find(oldName); old != variables.end()) {
        *removed = old->second;
        variables.erase(old);
        dynamic.erase(oldName);
    }
    // The name is part of the declaration, so a new name needs a cloned declaration and a new
    // variable. A caller that already has one, for instance from an earlier rename, passes it in
    // and the same object is used again.
    if (!*newVariable) {
        const auto declaration = (*removed)->getVarType()->clone(newName);
        *newVariable = orvogen::model::Variable::create(declaration, declaration->getType(),
                                                        orvogen::model::VariableType::ReadWrite);
    }
    // Both maps get the new name, then the value of the old variable is carried over, all before
    // the plug-in hears of it.
    variables[newName] = *newVariable;
    dynamic[newName] = (*newVariable)->getVarType();
    (*newVariable)->write((*removed)->read());
    buildVars(kind);
    // The plug-in gets one rename with both names, not a removal followed by an addition.
    if (auto* device = pluginDevice()) {
        if (kind == Input)
            device->on_inputRenamed(oldName.c_str(), newName.c_str());
        else
            device->on_outputRenamed(oldName.c_str(), newName.c_str());
    }
}

// The copy belongs to the given program but keeps the name, type and values of the source.
// Resource requirements, GUI information and attributes are not arguments of create, so they are
// transferred afterwards.
DeviceInstance::Descriptor DeviceInstance::makeBoundCopy(const orvogen::sdf::ActorVariantDescriptor& source,
                                                         orvogen::sdf::Model* program) {
    const auto copy = orvogen::sdf::ActorVariantDescriptor::create(
        program, this, source.getName(), source.getActorTypeId(), source.getInConnectorValues(),
        source.getStateVariableValues(), source.getTypeChoices());
    copy->getResourceRequirements() = source.getResourceRequirements();
    copy->getGuiInfo() = source.getGuiInfo();
    copy->setAttributes(source.getAttributes());
    return copy;
}

// Both keys come from the identifier, not from the variant's name. That is why renaming a variant
// needs no change in the registry, and why reinsertDynamicActorVariant can register it again under
// the same pair.
void DeviceInstance::unregister(const Descriptor& descriptor) const {
    getProject()->actorVariantRegistry()->removeType(descriptor->getId(),
                                                     util::XmlString(descriptor->getId().value()));
}

// The resource is added to the accounting of each program known so far. With no programs
// announced, the loop does nothing.
void DeviceInstance::addToUsages(const std::shared_ptr<DeviceResource>& resource) {
    for (auto& [program, root] : m_resourceUsages)
        root->addDynamicResource(resource);
}

// The name is checked before the resource is counted, so that a refused add
// leaves the accounting as it was.
DeviceInstance::DescriptorList
DeviceInstance::addDynamicActorVariant(const Descriptor& descriptor,
                                       const std::shared_ptr<DeviceResource>& resource) {
    const util::XmlString& name = descriptor->getName();
    if (hasDynamicActorVariant(name))
        throw orvogen::ActorVariantAlreadyExists(m_name, name);
    // A variant without a resource is not limited by one. The descriptor serves as key so that
    // removal can find the resource again.
    if (resource) {
        m_dynamicResources[descriptor] = resource;
        addToUsages(resource);
    }
    // The unbound descriptor comes first, followed by one bound copy per program: with two
    // programs the list has three entries.
    DescriptorList added{descriptor};
    m_dynamicVariants[name] = descriptor;
    m_useCounts[name] = 0;
    // Bound copies are keyed by program and name together, so one name can stand once in each
    // program. Observers are told of the bound copies, not of the unbound descriptor.
    for (orvogen::sdf::Model* program : m_host->dataflowPrograms()) {
        const Descriptor copy = makeBoundCopy(*descriptor, program);
        m_boundVariants[{program, name}] = copy;
        added.append(copy);
        notify(DataRole::ActorVariantAdded, this, identifierOf(*copy));
    }
    // Comes after the maps are complete and before the plug-in is told.
    variantsChanged();
    tellVariantAdded(pluginDevice(), *descriptor);
    return added;
}

DeviceInstance::DescriptorList DeviceInstance::addDynamicActorVariant(
    const util::XmlString& name, const util::XmlString& unitTypeId,
    const orvogen::sdf::ActorVariantDescriptor::ValueMap& inValues,
    const orvogen::sdf::ActorVariantDescriptor::ValueMap& stateValues,
    const std::shared_ptr<orvogen::sdf::ActorTypeSpecializationDescriptor>& typeChoices, bool displayNameFlag,
    bool allowRename, const util::XmlString& actorName, const util::XmlString& displayName, unsigned quantity,
    std::shared_ptr<DeviceResource>* resource) {
    // The type and the name are both checked before anything is made. The other overload would
    // refuse the name too, but only after a descriptor and perhaps a resource had been created.
    const auto unitType = orvogen::sdf::ActorTypeRegistry::singleton().getType(unitTypeId);
    if (!unitType)
        throw orvogen::ActorTypeNotRegistered(unitTypeId.toStdString());
    if (hasDynamicActorVariant(name))
        throw orvogen::ActorVariantAlreadyExists(m_name, name);
    // The null program marks this descriptor as the unbound one. reinsertDynamicActorVariant
    // relies on that mark to tell it from the copies.
    const auto descriptor = orvogen::sdf::ActorVariantDescriptor::create(
        nullptr, this, name, unitType->getId(), inValues, stateValues, typeChoices);
    const auto& attributes = descriptor->getAttributes();
    attributes->setValue(orvogen::sdf::ActorVariantAttributes::DISPLAYNAME, boolText(displayNameFlag));
    attributes->setValue(orvogen::sdf::ActorVariantAttributes::ALLOWRENAME, boolText(allowRename));
    // A fixed actor name is stored only when renaming is forbidden; with allowRename set, a given
    // actorName is ignored.
    if (!allowRename && !actorName.isEmpty())
        attributes->setValue(orvogen::sdf::ActorVariantAttributes::ACTORNAME, actorName.toStdString());
    descriptor->getGuiInfo().m_name = displayName;

    std::shared_ptr<DeviceResource> dynamicResource;
    // A quantity of 0 makes no resource and no requirement, and getRemainingQuantity then answers
    // -1.
    if (quantity > 0) {
        // The unique number keeps the resource names of different variants apart: number 7 gives
        // "Dynamic Resource7". The requirement below uses the same text as its key.
        const util::XmlString resourceName("Dynamic Resource" +
                                           std::to_string(util::UniqueId<DeviceResource>().value()));
        dynamicResource = std::make_shared<DeviceResource>(util::XmlString("Dynamic Resource"), resourceName,
                                                           0, static_cast<int>(quantity));
        // One block takes one unit, so an available quantity of 3 allows three blocks. This has to
        // be set before the final call, because the bound copies take over the requirements as
        // they are then.
        descriptor->getResourceRequirements().emplace(resourceName, 1);
    }
    // Written for a quantity of 0 too, as null, so the caller does not keep an old pointer.
    if (resource)
        *resource = dynamicResource;
    return addDynamicActorVariant(descriptor, dynamicResource);
}

// Returns quietly when removal is allowed and throws otherwise. It changes nothing, so it can be
// asked ahead of time.
void DeviceInstance::checkDynamicActorVariantRemovable(const util::XmlString& name) const {
    if (!hasDynamicActorVariant(name))
        throw orvogen::ActorVariantDoesNotExist(m_name, name);
    // Blocks are counted on the top-level instance, also for the variants of
    // its sub-devices.
    const auto& counts = m_topLevel->m_useCounts;
    // A name without a count is treated as unused. A count of 1 already blocks the removal.
    if (const auto count = counts.find(name); count != counts.end() && count->second >= 1)
        throw orvogen::ActorVariantIsInUse(m_name, name);
}

DeviceInstance::DescriptorList DeviceInstance::removeDynamicActorVariant(const util::XmlString& name) {
    // Both reasons for refusal are raised here, before the first change.
    checkDynamicActorVariantRemovable(name);
    const auto found = m_dynamicVariants.find(name);
    // This copy outlives the map entry erased below and is needed afterwards as the key to the
    // resource.
    const Descriptor descriptor = found->second;
    DescriptorList removed;
    for (orvogen::sdf::Model* program : m_host->dataflowPrograms()) {
        const auto copy = m_boundVariants.find({program, name});
        if (copy == m_boundVariants.end())
            continue;
        // Copied out first, because erasing the entry ends the iterator's validity. Observers are
        // told last, when the copy has left both the map and the registry.
        const Descriptor bound = copy->second;
        m_boundVariants.erase(copy);
        unregister(bound);
        removed.append(bound);
        notify(DataRole::ActorVariantRemoved, this, identifierOf(*bound));
    }
    unregister(descriptor);
    m_dynamicVariants.erase(found);
    // The unbound descriptor stands last here but first in the list of an addition. The order does
    // not matter to reinsertDynamicActorVariant, which goes by the program.
    removed.append(descriptor);
    m_useCounts.erase(name);
    // The programs give up the resource before its entry is erased, since the loop still reads it
    // through the iterator.
    if (const auto resource = m_dynamicResources.find(descriptor); resource != m_dynamicResources.end()) {
        for (auto& [program, root] : m_resourceUsages)
            root->removeDynamicResource(resource->second);
        m_dynamicResources.erase(resource);
    }
    variantsChanged();
    if (auto* device = pluginDevice())
        device->on_actorVariantRemoved(name.toStdString().c_str());
    return removed;
}

// Undoes a removal with the list it returned. The same descriptors go back under their old
// identifiers, so references by identifier hold again.
void DeviceInstance::reinsertDynamicActorVariant(const DescriptorList& descriptors,
                                                 const std::shared_ptr<DeviceResource>& resource) {
    Descriptor unbound;
    for (const Descriptor& descriptor : descriptors) {
        getProject()->actorVariantRegistry()->addType(
            descriptor->getId(), util::XmlString(descriptor->getId().value()), descriptor);
        // A descriptor with a program is a bound copy; the one without is the variant itself,
        // which also gets its count. The count restarts at 0, which fits a removal that refuses
        // variants in use.
        if (orvogen::sdf::Model* program = descriptor->getProgram()) {
            m_boundVariants[{program, descriptor->getName()}] = descriptor;
            notify(DataRole::ActorVariantAdded, this, identifierOf(*descriptor));
        } else {
            unbound = descriptor;
            m_dynamicVariants[descriptor->getName()] = descriptor;
            m_useCounts[descriptor->getName()] = 0;
        }
    }
    // The resource is keyed by the unbound descriptor, so it is taken up only when the list
    // contained one.
    if (resource && unbound) {
        m_dynamicResources[unbound] = resource;
        addToUsages(resource);
    }
    variantsChanged();
    if (unbound)
        tellVariantAdded(pluginDevice(), *unbound);
}

void DeviceInstance::renameDynamicActorVariant(const util::XmlString& currentName,
                                               const util::XmlString& newName,
                                               const util::XmlString& newActorName,
                                               util::XmlString* oldActorName) {
    // A copy: callers pass the descriptor's own name, which changes below.
    const util::XmlString oldName = currentName;
    // The current name counts as taken too, so renaming a variant to itself is refused.
    if (hasDynamicActorVariant(newName))
        throw orvogen::ActorVariantAlreadyExists(m_name, newName);
    const auto found = m_dynamicVariants.find(oldName);
    const Descriptor descriptor = found->second;
    // The name is the key, so the entry is taken out and put in again under the new one. The
    // descriptor stays the same object.
    m_dynamicVariants.erase(found);
    descriptor->setName(newName);
    m_dynamicVariants[newName] = descriptor;
    // The count moves along, so a variant can be renamed while blocks use it: 2 under the old name
    // becomes 2 under the new one.
    const int count = m_useCounts[oldName];
    m_useCounts.erase(oldName);
    m_useCounts[newName] = count;

    const auto& attributes = descriptor->getAttributes();
    // Read before the attribute is overwritten, so the caller can keep the former name. An
    // attribute that was not set is reported as empty text.
    if (oldActorName)
        *oldActorName = util::XmlString(
            attributes->getValue(orvogen::sdf::ActorVariantAttributes::ACTORNAME, std::string()));
    // An empty name leaves the attribute as it is; it does not clear it.
    if (!newActorName.isEmpty())
        attributes->setValue(orvogen::sdf::ActorVariantAttributes::ACTORNAME, newActorName.toStdString());

    // The bound copies move to new keys as well, keeping their identifiers, so observers can find
    // the renamed copy by the identifier they already have. Programs without a copy are passed
    // over.
    for (orvogen::sdf::Model* program : m_host->dataflowPrograms()) {
        const auto copy = m_boundVariants.find({program, oldName});
        if (copy == m_boundVariants.end())
            continue;
        const Descriptor bound = copy->second;
        m_boundVariants.erase(copy);
        bound->setName(newName);
        m_boundVariants[{program, newName}] = bound;
        notify(DataRole::ActorVariantRenamed, this, identifierOf(*bound));
    }
    variantsChanged();
}

void DeviceInstance::setDynamicActorVariantDisplayName(const util::XmlString& name,
                                                       const util::XmlString& displayName,
                                                       util::XmlString* oldDisplayName) {
    const auto found = m_dynamicVariants.find(name);
    if (found == m_dynamicVariants.end())
        throw orvogen::ActorVariantDoesNotExist(m_name, name);
    util::XmlString& current = found->second->getGuiInfo().m_name;
    // Handed out before the comparison, so the caller gets the old text even when nothing changes.
    // It must also precede the assignment, because current refers to the stored text itself.
    if (oldDisplayName)
        *oldDisplayName = current;
    // An unchanged text causes no notification to observers or plug-in.
    if (current == displayName)
        return;
    current = displayName;
    // The display name is no part of the key, so the copies are changed in place. Observers hear
    // of it under the same role as a real rename.
    for (orvogen::sdf::Model* program : m_host->dataflowPrograms()) {
        const auto copy = m_boundVariants.find({program, name});
        if (copy == m_boundVariants.end())
            continue;
        copy->second->getGuiInfo().m_name = displayName;
        notify(DataRole::ActorVariantRenamed, this, identifierOf(*copy->second));
    }
    if (auto* device = pluginDevice())
        device->on_actorVariantDisplayNameChanged(name.toStdString().c_str(),
                                                  displayName.toStdString().c_str());
}

// Looks at the unbound descriptors alone. Variants declared by the device type are not among them,
// so they count as absent here.
bool DeviceInstance::hasDynamicActorVariant(const util::XmlString& name) const {
    return m_dynamicVariants.find(name) != m_dynamicVariants.end();
}

// Tells how many more blocks of a bound variant the resources allow: 0 for none, -1 when the
// variant requires no resource and so has no limit from this side.
int DeviceInstance::getRemainingQuantity(const Descriptor& descriptor) const {
    if (descriptor->getDeviceInstance() != this)
        return 0;
    // Compares the descriptors themselves, not their names. A dynamic variant's unbound descriptor
    // is not among the bound copies and therefore gives 0.
    const bool bound = std::any_of(m_boundVariants.begin(), m_boundVariants.end(),
                                   [&descriptor](const auto& entry) { return entry.second == descriptor; });
    if (!bound)
        return 0;
    const auto& requirements = descriptor->getResourceRequirements();
    if (requirements.empty())
        return -1;
    const DeviceResourceUsage* root = usage(descriptor->getProgram());
    int result = -1;
    for (const auto& [name, required] : requirements) {
        const int available = root ? root->getAvailableQuantity(name, this, result) : 0;
        // One resource that falls short settles the answer, whatever the others would allow.
        if (available < required)
            return 0;
        // The scarcest resource decides, and the division drops the remainder. With 7 available
        // and 2 required the result is 3; a second resource with 4 available and 2 required then
        // lowers it to 2.
        const int blocks = available / required;
        if (result == -1 || blocks < result)
            result = blocks;
    }
    return result;
}

void DeviceInstance::sdfModelAdded(orvogen::sdf::Model* program) {
    // An instance without a type has no declared variants to bind but still goes through the steps
    // below.
    if (m_type) {
        const DeviceTypeActorVariants& declared = m_type->getActorVariants();
        for (auto entry = declared.beginInOrder(); entry != declared.endInOrder(); ++entry) {
            // The declared key's second part is the name; its first part is replaced by the new
            // program. A copy already bound under that key is kept. Observers are not told of
            // declared variants, only of the dynamic ones further down.
            const DeviceTypeActorVariants::Key key{program, (*entry)->first.second};
            if (m_boundVariants.find(key) == m_boundVariants.end())
                m_boundVariants[key] = makeBoundCopy(*(*entry)->second, program);
        }
    }
    // Only the first announcement of a program makes its root: a second one
    // must not forget the claims made since.
    if (m_topLevel == this && m_resourceUsages.find(program) == m_resourceUsages.end())
        m_resourceUsages[program] = std::make_unique<DeviceResourceUsage>(this);
    for (const auto& [name, descriptor] : m_dynamicVariants) {
        const Descriptor copy = makeBoundCopy(*descriptor, program);
        m_boundVariants[{program, name}] = copy;
        notify(DataRole::ActorVariantAdded, this, identifierOf(*copy));
    }
    // Sub-devices bind their own variants to the program in the same way. The test for the
    // top-level instance above keeps them from making a root of their own.
    for (auto entry = m_subdevices.beginInOrder(); entry != m_subdevices.endInOrder(); ++entry)
        (*entry)->second->sdfModelAdded(program);
}

void DeviceInstance::unbindProgram(orvogen::sdf::Model* program) {
    // Kept entries are copied in their order rather than the others erased one
    // by one, each of which would walk the whole order.
    DeviceTypeActorVariants kept;
    // The copies are gathered first and dealt with after the map has been exchanged, so observers
    // meet an instance that no longer holds them.
    std::vector<Descriptor> unbound;
    for (auto entry = m_boundVariants.beginInOrder(); entry != m_boundVariants.endInOrder(); ++entry) {
        if ((*entry)->first.first == program)
            unbound.push_back((*entry)->second);
        else
            kept.insert(**entry);
    }
    m_boundVariants.swap(kept);
    // The root is owned by this entry, so the claims recorded for the program go with it.
    m_resourceUsages.erase(program);
    for (const Descriptor& bound : unbound) {
        unregister(bound);
        // Mirrors sdfModelAdded: declared variants are unregistered without notice, and observers
        // hear of the dynamic ones alone.
        if (hasDynamicActorVariant(bound->getName()))
            notify(DataRole::ActorVariantRemoved, this, identifierOf(*bound));
    }
    for (auto entry = m_subdevices.beginInOrder(); entry != m_subdevices.endInOrder(); ++entry)
        (*entry)->second->unbindProgram(program);
}

} // namespace orvogen::device::model
