#pragma once

#include "zeb/core/variant/Variant.h"

#include <map>
#include <memory>
#include <string>

namespace plugin::gui {

// The latest properties of one variable by name ("access-mode", "debug", ...).
class PropertyBuffer {
public:
    using Properties = std::map<std::string, zeb::core::variant::Variant>;

    static std::shared_ptr<PropertyBuffer> create();

    PropertyBuffer() = default;
    PropertyBuffer(const PropertyBuffer&) = default;
    PropertyBuffer& operator=(const PropertyBuffer&) = default;
    virtual ~PropertyBuffer();

    // The property of that name, entered as an empty value first when absent.
    zeb::core::variant::Variant& operator[](const std::string& name) { return m_properties[name]; }
    bool containsProperty(const char* name) const { return m_properties.contains(name); }
    // A copy of the property, or the empty value when absent; enters nothing.
    zeb::core::variant::Variant getProperty(const char* name) const;
    bool empty() const { return m_properties.empty(); }

    // The (name, value) pairs in name order.
    Properties::iterator begin() { return m_properties.begin(); }
    Properties::iterator end() { return m_properties.end(); }
    Properties::const_iterator begin() const { return m_properties.begin(); }
    Properties::const_iterator end() const { return m_properties.end(); }

private:
    Properties m_properties;
};

} // namespace plugin::gui
