#pragma once

#include <string>
#include <vector>
#include <xercesc/dom/DOMElement.hpp>

namespace util {

class KeyValue;

// How an environment is changed before an external tool starts: operations
// applied in order to the top level of a table. Names compare without case;
// "*" stands for every variable. Removal waits until the end, so an excluded
// variable is still there for the later operations.
class KeyValueFilter {
public:
    class KeyValueOperation {
    public:
        enum OperationType { Include = 0, Exclude = 1, Set = 2, Append = 3 };

        // Include, Exclude: first is the name or "*". Set: name, value.
        // Append: name, value, separator.
        KeyValueOperation(OperationType type, const std::string& first, const std::string& second,
                          const std::string& third);

        OperationType type() const { return m_type; }
        std::string first() const { return m_first; }
        std::string second() const { return m_second; }
        std::string third() const { return m_third; }

    private:
        OperationType m_type;
        std::string m_first;
        std::string m_second;
        std::string m_third;
    };

    KeyValueFilter() = default;
    // Reads the "env:include", "env:exclude", "env:set" and "env:append"
    // children of the element; "env:append" appends with ";".
    explicit KeyValueFilter(const xercesc::DOMElement* element);

    void include(const std::string& name);
    void exclude(const std::string& name);
    void set(const std::string& name, const std::string& value);
    void append(const std::string& name, const std::string& value, const std::string& separator);
    void clear() { m_operations.clear(); }
    bool empty() const { return m_operations.empty(); }

protected:
    friend class KeyValue;

    void applyTo(KeyValue* table) const;

private:
    std::vector<KeyValueOperation> m_operations;
};

} // namespace util
