/*
 * Records include, exclude, set and append operations, from XML or from calls, and applies them to
 * a table in the order they were added. While they run, a set of kept names tracks which entries
 * survive; set and append change the table at once, but entries leave it only at the end. An entry
 * excluded early can therefore be brought back, value and all, by a later include.
 */
#include "util/KeyValueFilter.h"

#include "util/KeyValue.h"
#include "util/XmlString.h"

#include <set>
#include <xercesc/util/XMLString.hpp>

namespace util {

namespace {

std::string attribute(const xercesc::DOMElement* element, const XMLCh* name) {
    return toStdString(element->getAttribute(name));
}

// Gives the entry the text and empty children; a new name goes to the end.
void assign(KeyValue& table, const std::string& name, const std::string& value) {
    table.setValue(name, value);
    table.getChildren(name).clear();
}

} // namespace

KeyValueFilter::KeyValueOperation::KeyValueOperation(OperationType type, const std::string& first,
                                                     const std::string& second, const std::string& third)
    : m_type(type), m_first(first), m_second(second), m_third(third) {}

// Direct child elements become operations in document order; elements with other names are
// skipped, and an append read from XML joins with a semicolon.
KeyValueFilter::KeyValueFilter(const xercesc::DOMElement* element) {
    using xercesc::XMLString;
    for (const xercesc::DOMNode* node = element->getFirstChild(); node; node = node->getNextSibling()) {
        if (node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
            continue;
        const auto* child = static_cast<const xercesc::DOMElement*>(node);
        const XMLCh* name = child->getNodeName();
        if (XMLString::equals(name, u"env:include"))
            include(attribute(child, u"env:filter"));
        else if (XMLString::equals(name, u"env:exclude"))
            exclude(attribute(child, u"env:filter"));
        else if (XMLString::equals(name, u"env:set"))
            set(attribute(child, u"env:variable"), attribute(child, u"env:value"));
        else if (XMLString::equals(name, u"env:append"))
            append(attribute(child, u"env:variable"), attribute(child, u"env:value"), ";");
    }
}

void KeyValueFilter::include(const std::string& name) {
    m_operations.emplace_back(KeyValueOperation::Include, name, std::string(), std::string());
}

void KeyValueFilter::exclude(const std::string& name) {
    m_operations.emplace_back(KeyValueOperation::Exclude, name, std::string(), std::string());
}

void KeyValueFilter::set(const std::string& name, const std::string& value) {
    m_operations.emplace_back(KeyValueOperation::Set, name, value, std::string());
}

void KeyValueFilter::append(const std::string& name, const std::string& value, const std::string& separator) {
    m_operations.emplace_back(KeyValueOperation::Append, name, value, separator);
}

// Each name starts as kept, so an include matters only after an exclude. With PATH=a and X=1,
// excluding "*" and then appending b to PATH with ";" leaves PATH=a;b and removes X.
void KeyValueFilter::applyTo(KeyValue* table) const {
    std::set<std::string, case_insensitive_less> kept;
    for (auto it = table->begin(); it != table->end(); ++it)
        kept.insert(it->first);
    for (const KeyValueOperation& operation : m_operations) {
        const std::string name = operation.first();
        switch (operation.type()) {
        case KeyValueOperation::Include:
            if (name == "*") {
                // Brings back every entry in the table at this point, including those set earlier
                // and then excluded.
                for (auto it = table->begin(); it != table->end(); ++it)
                    kept.insert(it->first);
            } else if (table->isSet(name)) {
                kept.insert(name);
            }
            break;
        case KeyValueOperation::Exclude:
            if (name == "*")
                kept.clear();
            else
                kept.erase(name);
            break;
        case KeyValueOperation::Set:
            assign(*table, name, operation.second());
            // An earlier exclude of this name no longer counts once it is set.
            kept.insert(name);
            break;
        case KeyValueOperation::Append: {
            // The old value is still there even if the name was excluded, since erasing waits
            // until the end.
            const auto found = table->find(name);
            assign(*table, name,
                   found == table->end()
                       ? operation.second()
                       : KeyValue::valueFromIterator(found) + operation.third() + operation.second());
            kept.insert(name);
            break;
        }
        }
    }
    for (auto it = table->begin(); it != table->end();) {
        // The iterator moves on before the erase invalidates its old position.
        if (kept.count(it->first) == 0)
            table->erase(it++);
        else
            ++it;
    }
}

} // namespace util
