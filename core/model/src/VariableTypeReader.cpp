/*
 * Fills a VariableType from the XML children of its declaration. loadVariableAttributes copies
 * access mode and visibility. loadDefaultValues hands the var:default elements to one
 * DefaultValueReader, which holds the set of specializations still waiting for a value and strikes
 * out an id once a value names it. When the elements are read, the ids left over get the default
 * of their type from the type table. An invalid element ends the loading of values with false.
 */
#include "orvogen/model/VariableTypeReader.h"

#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/model/XmlReading.h"
#include "orvoutil/Log.h"
#include "util/DOMUtil.h"
#include "util/InQuotes.h"

#include <set>

namespace orvogen::model {

namespace {

using orvoutil::Log;

std::string textOf(const xercesc::DOMElement* element) {
    return util::toStdString(util::DOMUtil::getTextElementContent(element));
}

// The initial values of one declaration while its "var:default" elements are
// read: which of the declared type's specializations still wait for a value.
class DefaultValueReader {
public:
    // The waiting set starts as the declared type's own list of specializations, so a target
    // outside that list is refused later in assign.
    DefaultValueReader(const TypeLookup<util::UniqueId<Type>, std::shared_ptr<Type>>* lookup,
                       const std::shared_ptr<VariableType>& variableType)
        : m_lookup(lookup), m_variableType(variableType), m_table(TypeRegistry::singleton()),
          m_remaining(variableType->getType()->getSpecializationsBegin(),
                      variableType->getType()->getSpecializationsEnd()) {}

    // False after a message that makes the declaration invalid.
    bool read(const xercesc::DOMElement* initial) {
        const util::XmlString value = xml::attribute(initial, "var:val");
        // Counts the types that the element names. Zero after the loop means the value applies to
        // the declared type as a whole, which is also the outcome when the only target is an
        // undefined group.
        unsigned int named = 0;
        for (const xercesc::DOMElement* target : xml::childElements(initial)) {
            const std::string kind = xml::nameOf(target);
            if (kind == "var:specialization" && !readSpecialization(target, value, named))
                return false;
            if (kind == "var:specializationGroup" && !readGroup(target, value, named))
                return false;
        }
        if (named > 0)
            return true;
        const std::shared_ptr<Type>& declared = m_variableType->getType();
        if (isTypeTemplate(declared.get())) {
            Log::singleton()
                << Log::Error << Log::logFile(initial)
                << "Initialization values must be specified specialization-wise for type templates!" << '\n';
            return false;
        }
        m_variableType->setDefaultValue(declared, value);
        // Nothing waits any more: completeWithTableDefaults leaves this value alone, and a later
        // var:default that names a specialization is refused.
        m_remaining.clear();
        return true;
    }

    // The types that no value named get their type table default.
    void completeWithTableDefaults() {
        for (const util::UniqueId<Type>& id : m_remaining) {
            // An id for which the table has no type is passed over.
            if (const std::shared_ptr<Type> type = m_table.getType(id))
                m_variableType->setDefaultValue(type, type->defaultValue());
        }
    }

private:
    bool readSpecialization(const xercesc::DOMElement* target, const util::XmlString& value,
                            unsigned int& named) {
        ++named;
        const util::XmlString typeName = xml::attribute(target, "var:type");
        const std::shared_ptr<Type> type = m_lookup->getType(typeName);
        if (!type) {
            Log::singleton() << Log::Warning << Log::logFile(target) << "Unknown data type "
                             << util::inQuotes(typeName) << " in specialization for initial value!" << '\n';
            return false;
        }
        if (!assign(type, value)) {
            Log::singleton() << Log::Warning << Log::logFile(target)
                             << "Invalid (duplicate?) specialization for initial value of "
                             << util::inQuotes(typeName) << "!" << '\n';
            return false;
        }
        return true;
    }

    // An undefined group is reported and names nothing.
    bool readGroup(const xercesc::DOMElement* target, const util::XmlString& value, unsigned int& named) {
        const util::XmlString groupName = xml::attribute(target, "var:group");
        const auto group = m_table.findGroup(groupName);
        if (group == m_table.getGroupsEnd()) {
            Log::singleton() << Log::Error << Log::logFile(target) << "Data type group "
                             << util::inQuotes(groupName) << " has not been defined in types.xml!" << '\n';
            return true;
        }
        for (auto member = m_table.getGroupTypesBegin(group); member != m_table.getGroupTypesEnd(group);
             ++member) {
            // Counted before the look-up, so a member unknown to the table still makes the value a
            // targeted one. A known member for which the declaration does not wait rejects the
            // declaration: if only int16 waits, a group of int16 and float fails at float.
            ++named;
            const std::shared_ptr<Type> type = m_table.getType(*member);
            if (type && !assign(type, value)) {
                Log::singleton() << Log::Warning << Log::logFile(target)
                                 << "Invalid (duplicate?) specialization for initial value of "
                                 << util::inQuotes(type->getXmlId(false)) << " in group specification "
                                 << util::inQuotes(groupName) << "!" << '\n';
                return false;
            }
        }
        return true;
    }

    // False when the declaration does not (or no longer) wait for a value of
    // that type.
    bool assign(const std::shared_ptr<Type>& type, const util::XmlString& value) {
        // The set's erase returns how many ids it removed, 1 or 0. If two values name int16, the
        // first removes the id and the second gets 0 and fails.
        if (m_remaining.erase(type->getId(false)) == 0)
            return false;
        m_variableType->setDefaultValue(type, value);
        return true;
    }

    const TypeLookup<util::UniqueId<Type>, std::shared_ptr<Type>>* m_lookup;
    std::shared_ptr<VariableType> m_variableType;
    const TypeRegistry& m_table;
    std::set<util::UniqueId<Type>> m_remaining;
};

} // namespace

// A field whose element is absent keeps its present value. Text other than "read-only" gives
// read-write, and text other than "hidden" gives visible.
void loadVariableAttributes(const std::shared_ptr<VariableType>& variableType,
                            const xercesc::DOMElement* element) {
    for (const xercesc::DOMElement* child : xml::childElements(element)) {
        const std::string kind = xml::nameOf(child);
        if (kind == "var:access")
            variableType->m_accessMode =
                textOf(child) == "read-only" ? VariableType::ReadOnly : VariableType::ReadWrite;
        else if (kind == "var:visibility")
            variableType->m_hidden = textOf(child) == "hidden";
    }
}

// Values are stored as they are read, so after a false result the variable type may already hold
// some of them.
bool loadDefaultValues(const TypeLookup<util::UniqueId<Type>, std::shared_ptr<Type>>* lookup,
                       const std::shared_ptr<VariableType>& variableType,
                       const xercesc::DOMElement* element) {
    // One reader serves all elements, because a duplicate may be spread over two of them.
    DefaultValueReader reader(lookup, variableType);
    for (const xercesc::DOMElement* initial : xml::childElements(element)) {
        if (xml::nameOf(initial) == "var:default" && !reader.read(initial))
            return false;
    }
    reader.completeWithTableDefaults();
    return true;
}

} // namespace orvogen::model
