#pragma once

#include "util/XmlString.h"

#include <string>

namespace orvogen::device::model {

// A counted capacity that a device provides to the blocks bound to it, such as
// the channels of a board. Never changed once made. Requirements and the
// accounting name a resource by its name alone; the key (class text directly
// followed by name text) tells duplicates apart when descriptions are checked.
class DeviceResource {
public:
    DeviceResource(const util::XmlString& resourceClass, const util::XmlString& name, int address,
                   int quantity)
        : m_class(resourceClass), m_name(name), m_address(address), m_quantity(quantity),
          m_key(resourceClass.toStdString() + name.toStdString()) {}

    const util::XmlString& getClass() const { return m_class; }
    const util::XmlString& getName() const { return m_name; }
    int getAddress() const { return m_address; }
    int getQuantity() const { return m_quantity; }
    const std::string& getKey() const { return m_key; }

private:
    util::XmlString m_class;
    util::XmlString m_name;
    int m_address;
    int m_quantity;
    std::string m_key;
};

} // namespace orvogen::device::model
