#pragma once

#include "util/UniqueId.h"
#include "util/XmlString.h"

namespace util {

template <class Id, class Value>
class Registry;

template <class Id>
class Registrable;

// The base of every object held in a registry: its number and its textual id.
// The textual id changes only through the object's registry.
template <class T>
class Registrable<UniqueId<T>> {
public:
    explicit Registrable(const XmlString& xmlId) : m_xmlId(xmlId) {}

    const UniqueId<T>& getId() const { return m_id; }
    const XmlString& getXmlId() const { return m_xmlId; }

private:
    template <class Id, class Value>
    friend class Registry;

    Registrable() = default;
    void setXmlId(const XmlString& xmlId) { m_xmlId = xmlId; }

    UniqueId<T> m_id;
    XmlString m_xmlId;
};

} // namespace util
