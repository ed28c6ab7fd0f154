/*
 * Orders variable sets and configuration sets by content. Elements are compared in turn, and a set
 * that is a prefix of another comes first; configuration sets compare their names before their
 * elements.
 */
#include "orvogen/sdf/gen/session/ConfigurationSession.h"

#include <algorithm>

namespace orvogen::sdf::gen::session {

bool ConfigurationSession::VariableSet::operator<(const VariableSet& other) const {
    return std::lexicographical_compare(begin(), end(), other.begin(), other.end());
}

bool ConfigurationSession::ConfigurationSet::operator<(const ConfigurationSet& other) const {
    if (m_name != other.m_name)
        return m_name < other.m_name;
    return std::lexicographical_compare(begin(), end(), other.begin(), other.end());
}

std::shared_ptr<ConfigurationSession> ConfigurationSession::create() {
    return std::make_shared<ConfigurationSession>();
}

} // namespace orvogen::sdf::gen::session
