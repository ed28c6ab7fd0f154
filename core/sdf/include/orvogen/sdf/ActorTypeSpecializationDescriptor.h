#pragma once

#include "util/SharedForThisEnabled.h"
#include "util/XmlString.h"

#include <map>
#include <memory>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::model {
class Variable;
}

namespace orvogen::sdf {

class Actor;

// Stored type choices not yet applied: template name to type name, in
// template-name order.
class ActorTypeSpecializationContainer {
public:
    using Map = std::map<util::XmlString, util::XmlString>;
    using const_iterator = Map::const_iterator;

    // A template named already keeps its first type name.
    void insert(const util::XmlString& templateName, const util::XmlString& typeName) {
        m_choices.emplace(templateName, typeName);
    }
    const_iterator begin() const { return m_choices.begin(); }
    const_iterator end() const { return m_choices.end(); }
    Map::size_type size() const { return m_choices.size(); }

private:
    Map m_choices;
};

// The type choices that a device's actor variant makes for each new actor,
// read from the "md:spec" children of a type-choices element ("md:utspec").
class ActorTypeSpecializationDescriptor
    : public util::SharedForThisEnabled<ActorTypeSpecializationDescriptor> {
public:
    // Every "md:spec" child in document order, as ("md:type", "md:curr");
    // missing attributes read as the empty text.
    static std::shared_ptr<ActorTypeSpecializationDescriptor> create(const xercesc::DOMElement* element);

    const ActorTypeSpecializationContainer& getContainer() const { return m_container; }

    // Chooses, for the variable's type template, the stored type of the
    // template's name (an old type name in its current form). A type name that
    // neither the actor's block type nor the type table knows is logged as a
    // Warning and not used.
    void apply(const Actor& actor, orvogen::model::Variable& variable) const;

private:
    ActorTypeSpecializationDescriptor() = default;

    ActorTypeSpecializationContainer m_container;
};

} // namespace orvogen::sdf
