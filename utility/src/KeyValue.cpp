/*
 * Keeps a table of names and text values in which each entry also owns a child table, and converts
 * it to and from nested kv:item elements. Numbers and booleans are stored as text and parsed at
 * each read. Reading XML, writing it and merging all recurse through the child tables, while
 * printing covers the top level only.
 */
#include "util/KeyValue.h"

#include "util/DOMUtil.h"
#include "util/KeyValueFilter.h"
#include "util/XmlString.h"
#include "util/XmlVocabulary.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/util/XMLString.hpp>

namespace util {

namespace {

// Nodes are matched by qualified name, so the kv prefix itself has to appear in the XML.
constexpr const XMLCh* itemName = u"kv:item";
constexpr const XMLCh* keyName = u"kv:key";
constexpr const XMLCh* valueName = u"kv:value";

// Reads as far as the digits go: "12abc" gives 12 and "abc" gives 0; a number out of range is
// clamped to the limits of long.
long toLong(const std::string& text) {
    return std::strtol(text.c_str(), nullptr, 10);
}

} // namespace

// The child table exists from the start, since copying and assigning follow m_children without a
// null check.
KeyValueVal::KeyValueVal(const std::string& value)
    : m_value(value), m_children(std::make_unique<KeyValue>()) {}

KeyValueVal::KeyValueVal(const KeyValueVal& other)
    : m_value(other.m_value), m_children(std::make_unique<KeyValue>(*other.m_children)) {}

KeyValueVal& KeyValueVal::operator=(const KeyValueVal& other) {
    m_value = other.m_value;
    *m_children = *other.m_children;
    return *this;
}

KeyValueVal::~KeyValueVal() = default;

KeyValue::KeyValue() = default;

KeyValue::KeyValue(const KeyValue& other) = default;

KeyValue& KeyValue::operator=(const KeyValue& other) = default;

KeyValue::KeyValue(const xercesc::DOMElement* element) {
    for (const xercesc::DOMNode* node = element->getFirstChild(); node; node = node->getNextSibling()) {
        if (node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE ||
            !xercesc::XMLString::equals(node->getNodeName(), itemName))
            continue;
        const auto* item = static_cast<const xercesc::DOMElement*>(node);
        const std::string key = toStdString(item->getAttribute(keyName));
        // A repeated key replaces the earlier value and drops its children, because the entry is
        // assigned afresh.
        KeyValueVal& entry = (*this)[key];
        entry = KeyValueVal(toStdString(item->getAttribute(valueName)));
        if (DOMUtil::hasChildElementByName(item, "kv:item", false))
            entry.children() = KeyValue(item);
    }
}

KeyValue::~KeyValue() = default;

bool KeyValue::isSet(const std::string& key) const {
    return find(key) != end();
}

// Returns a reference to the stored text or to defaultValue itself, so whichever it is must
// outlive the use of the result.
const std::string& KeyValue::getValue(const std::string& key, const std::string& defaultValue) const {
    const const_iterator found = find(key);
    return found == end() ? defaultValue : found->second.val();
}

// The default serves only missing keys; a stored value that is no number gives 0.
long KeyValue::getIntegerValue(const std::string& key, long defaultValue) const {
    const const_iterator found = find(key);
    return found == end() ? defaultValue : toLong(found->second.val());
}

bool KeyValue::getBooleanValue(const std::string& key, bool defaultValue) const {
    const const_iterator found = find(key);
    if (found == end())
        return defaultValue;
    std::string text = found->second.val();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "true" || text == "yes" || text == "on")
        return true;
    if (text == "false" || text == "no" || text == "off")
        return false;
    // Other text counts as a number: "2" is true, while "0", "maybe" and an empty value are false.
    return toLong(text) != 0;
}

void KeyValue::setValue(const std::string& key, const std::string& value) {
    (*this)[key].val() = value;
}

void KeyValue::setIntegerValue(const std::string& key, long value) {
    setValue(key, std::to_string(value));
}

void KeyValue::setBooleanValue(const std::string& key, bool value) {
    setIntegerValue(key, value ? 1 : 0);
}

// Creates the entry when the key is missing, so a mere look also makes isSet true.
KeyValue& KeyValue::getChildren(const std::string& key) {
    return (*this)[key].children();
}

// The table to merge comes as a copy, so a table can take in one of its own child tables.
void KeyValue::merge(KeyValue other, bool overwrite) {
    for (order_iterator it = other.beginInOrder(); it != other.endInOrder(); ++it) {
        const std::string& key = keyFromIterator(it);
        // A key kept here keeps its children too, and none are added to them; {a=1} merged with
        // {a=2, b=3} gives {a=1, b=3}.
        if (!overwrite && isSet(key))
            continue;
        setValue(key, valueFromIterator(it));
        getChildren(key).merge(childrenFromIterator(it), true);
    }
}

void KeyValue::applyFilter(KeyValueFilter filter) {
    filter.applyTo(this);
}

void KeyValue::toXml(xercesc::DOMElement* parent) const {
    xercesc::DOMDocument* document = parent->getOwnerDocument();
    const XmlString ns(vocabularyNamespace("keyvalue"));
    for (order_iterator it = beginInOrder(); it != endInOrder(); ++it) {
        // Items are appended after whatever parent already holds.
        xercesc::DOMElement* item = document->createElementNS(ns, itemName);
        item->setAttributeNS(ns, keyName, XmlString(keyFromIterator(it)));
        item->setAttributeNS(ns, valueName, XmlString(valueFromIterator(it)));
        parent->appendChild(item);
        childrenFromIterator(it).toXml(item);
    }
}

void KeyValue::printOn(std::ostream& stream) const {
    for (order_iterator it = beginInOrder(); it != endInOrder(); ++it)
        stream << '"' << keyFromIterator(it) << "\"=\"" << valueFromIterator(it) << '"' << std::endl;
}

} // namespace util
