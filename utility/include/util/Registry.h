#pragma once

#include <map>

#include "util/Registrable.h"
#include "util/XmlString.h"

namespace util {

// A catalogue indexed both by number and by textual id. The entries are
// shared with their other owners. Nothing here locks: callers that change a
// registry while others read it provide the exclusion.
template <class Id, class Value>
class Registry {
public:
    using IdIndex = std::map<Id, Value>;
    using XmlIdIndex = std::map<XmlString, Value>;
    using const_id_iterator = typename IdIndex::const_iterator;
    using const_xml_id_iterator = typename XmlIdIndex::const_iterator;

    // Refuses (false, nothing changed) an id or a textual id already present.
    bool add(const Id& id, const XmlString& xmlId, const Value& value) {
        if (m_byId.find(id) != m_byId.end() || m_byXmlId.find(xmlId) != m_byXmlId.end())
            return false;
        m_byId.emplace(id, value);
        m_byXmlId.emplace(xmlId, value);
        return true;
    }

    // Erases each key from its index where it is present.
    void remove(const Id& id, const XmlString& xmlId) {
        m_byId.erase(id);
        m_byXmlId.erase(xmlId);
    }

    // Moves the object's entry to a textual id that is still free (so not to
    // its own) and gives the object that textual id.
    bool rename(Registrable<Id>& object, const XmlString& xmlId) {
        if (m_byXmlId.find(xmlId) != m_byXmlId.end())
            return false;
        const auto current = m_byXmlId.find(object.getXmlId());
        if (current != m_byXmlId.end()) {
            m_byXmlId.emplace(xmlId, current->second);
            m_byXmlId.erase(current);
        }
        object.setXmlId(xmlId);
        return true;
    }

    // An empty value when the key is absent.
    Value get(const Id& id) const {
        const auto found = m_byId.find(id);
        return found != m_byId.end() ? found->second : Value();
    }
    Value get(const XmlString& xmlId) const {
        const auto found = m_byXmlId.find(xmlId);
        return found != m_byXmlId.end() ? found->second : Value();
    }

    typename IdIndex::size_type size() const { return m_byId.size(); }

    // By number, which is the creation order of the ids.
    const_id_iterator getByIdBegin() const { return m_byId.begin(); }
    const_id_iterator getByIdEnd() const { return m_byId.end(); }
    // By the code-unit order of the textual ids.
    const_xml_id_iterator getByXmlIdBegin() const { return m_byXmlId.begin(); }
    const_xml_id_iterator getByXmlIdEnd() const { return m_byXmlId.end(); }

    static Value valueFromIterator(const_id_iterator entry) { return entry->second; }
    static Value valueFromIterator(const_xml_id_iterator entry) { return entry->second; }
    static Id idFromIterator(const_id_iterator entry) { return entry->first; }
    static XmlString xmlIdFromIterator(const_xml_id_iterator entry) { return entry->first; }

private:
    IdIndex m_byId;
    XmlIdIndex m_byXmlId;
};

} // namespace util
