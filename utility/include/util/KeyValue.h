#pragma once

#include "util/Printable.h"
#include "util/unordered_map.h"

#include <memory>
#include <ostream>
#include <string>
#include <xercesc/dom/DOMElement.hpp>

namespace util {

class KeyValue;
class KeyValueFilter;

// The value of one table entry: its text and its own table of children, which
// exists as long as the value does. Copies are deep.
class KeyValueVal {
public:
    explicit KeyValueVal(const std::string& value = std::string());
    KeyValueVal(const KeyValueVal& other);
    KeyValueVal& operator=(const KeyValueVal& other);
    ~KeyValueVal();

private:
    friend class KeyValue;

    const std::string& val() const { return m_value; }
    std::string& val() { return m_value; }
    const KeyValue& children() const { return *m_children; }
    KeyValue& children() { return *m_children; }

    std::string m_value;
    std::unique_ptr<KeyValue> m_children;
};

// The general settings table: keys compare without case and keep the written
// form of their first insertion; every entry carries a table of children.
// Read from and written to XML as "kv:item" elements with the attributes
// "kv:key" and "kv:value".
class KeyValue : public unordered_map<std::string, KeyValueVal, case_insensitive_less>, public Printable {
public:
    using Map = unordered_map<std::string, KeyValueVal, case_insensitive_less>;

    KeyValue();
    KeyValue(const KeyValue& other);
    KeyValue& operator=(const KeyValue& other);
    // Reads the "kv:item" children of the element, which must not be null.
    explicit KeyValue(const xercesc::DOMElement* element);
    ~KeyValue() override;

    static const std::string& keyFromIterator(iterator it) { return it->first; }
    static const std::string& keyFromIterator(const_iterator it) { return it->first; }
    static const std::string& keyFromIterator(order_iterator it) { return (*it)->first; }
    static const std::string& valueFromIterator(iterator it) { return it->second.val(); }
    static const std::string& valueFromIterator(const_iterator it) { return it->second.val(); }
    static const std::string& valueFromIterator(order_iterator it) { return (*it)->second.val(); }
    static KeyValue& childrenFromIterator(iterator it) { return it->second.children(); }
    static const KeyValue& childrenFromIterator(const_iterator it) { return it->second.children(); }
    static const KeyValue& childrenFromIterator(order_iterator it) { return (*it)->second.children(); }

    bool isSet(const std::string& key) const;
    // The stored text, or `defaultValue` itself when the key is absent.
    const std::string& getValue(const std::string& key, const std::string& defaultValue) const;
    // The text as strtol reads it (base 10, saturating); the default only when absent.
    long getIntegerValue(const std::string& key, long defaultValue) const;
    // "true", "yes", "on" and "false", "no", "off" in any case, else whether the
    // text's number is not 0; the default only when absent.
    bool getBooleanValue(const std::string& key, bool defaultValue) const;

    // A present key keeps its position, written form and children.
    void setValue(const std::string& key, const std::string& value);
    void setIntegerValue(const std::string& key, long value);
    // Stores "1" or "0".
    void setBooleanValue(const std::string& key, bool value);
    // An absent key is first appended with an empty value.
    KeyValue& getChildren(const std::string& key);

    // Takes the other table's entries in its insertion order: without
    // overwrite an existing key is left alone, children included; otherwise its
    // value is replaced and its children merged (always with overwrite).
    void merge(KeyValue other, bool overwrite);
    void applyFilter(KeyValueFilter filter);

    // Appends one "kv:item" per entry, in insertion order, to the parent.
    void toXml(xercesc::DOMElement* parent) const;

    // One pass that replaces each ${name}, ${name:/} or ${name:\} by the value of
    // the top-level entry of that name (the suffix turns the value's path
    // separators into '/' or '\'); unknown names stay as written. The output,
    // when given, receives the text. True when anything was replaced.
    virtual bool resolveVariables(const std::string& text, std::string* output = nullptr) const;

protected:
    // One line per top-level entry: "key"="value".
    void printOn(std::ostream& stream) const override;

private:
    bool resolveVariableName(const std::string& name, std::string* value) const;
};

} // namespace util
