/*
 * Stores shared buffers under variable names in eight separate maps, a history map and a property
 * map for each of the four kinds of variable. The adds go through enter and the gets through
 * lookUp, so replaced and missing names work alike for every kind. A delegate's flush tests empty,
 * hands the bundle to its widgets and then calls clear.
 */
#include "plugin/gui/HistoryBundle.h"

namespace plugin::gui {

namespace {

// operator[] enters a null pointer for a new name before the assignment; for a known name the
// assignment gives up the share of the earlier buffer.
template <class Buffer>
void enter(std::map<std::string, std::shared_ptr<Buffer>>& buffers, const char* name,
           std::shared_ptr<Buffer> buffer) {
    buffers[name] = std::move(buffer);
}

// Uses find because operator[] would enter the missing name, and the bundle would no longer count
// as empty. The result is a plain pointer without a share of the buffer, and it is null too when a
// null buffer was entered.
template <class Buffer>
Buffer* lookUp(const std::map<std::string, std::shared_ptr<Buffer>>& buffers, const char* name) {
    auto found = buffers.find(name);
    return found == buffers.end() ? nullptr : found->second.get();
}

} // namespace

// All eight maps must be cleared, since one remaining entry would make empty return false. A
// buffer lives on while someone else holds a share.
void HistoryBundle::clear() {
    m_inputHistories.clear();
    m_inputProperties.clear();
    m_outputHistories.clear();
    m_outputProperties.clear();
    m_stateVariableHistories.clear();
    m_stateVariableProperties.clear();
    m_configVariableHistories.clear();
    m_configVariableProperties.clear();
}

// Counts entries, not values: a bundle holding one buffer without a single value is not empty and
// is still handed to the widgets.
bool HistoryBundle::empty() const {
    return m_inputHistories.empty() && m_inputProperties.empty() && m_outputHistories.empty() &&
           m_outputProperties.empty() && m_stateVariableHistories.empty() &&
           m_stateVariableProperties.empty() && m_configVariableHistories.empty() &&
           m_configVariableProperties.empty();
}

// A name counts within one map only: after x is added here, getInputHistory finds it, but
// getInputProperty and getOutputHistory return null for x until it is added there too.
void HistoryBundle::addInputHistory(const char* name, std::shared_ptr<VariableHistoryBuffer> history) {
    enter(m_inputHistories, name, std::move(history));
}
void HistoryBundle::addInputPropertyHistory(const char* name, std::shared_ptr<PropertyBuffer> properties) {
    enter(m_inputProperties, name, std::move(properties));
}
VariableHistoryBuffer* HistoryBundle::getInputHistory(const char* name) const {
    return lookUp(m_inputHistories, name);
}
PropertyBuffer* HistoryBundle::getInputProperty(const char* name) const {
    return lookUp(m_inputProperties, name);
}

void HistoryBundle::addOutputHistory(const char* name, std::shared_ptr<VariableHistoryBuffer> history) {
    enter(m_outputHistories, name, std::move(history));
}
void HistoryBundle::addOutputPropertyHistory(const char* name, std::shared_ptr<PropertyBuffer> properties) {
    enter(m_outputProperties, name, std::move(properties));
}
VariableHistoryBuffer* HistoryBundle::getOutputHistory(const char* name) const {
    return lookUp(m_outputHistories, name);
}
PropertyBuffer* HistoryBundle::getOutputProperty(const char* name) const {
    return lookUp(m_outputProperties, name);
}

void HistoryBundle::addStateVariableHistory(const char* name,
                                            std::shared_ptr<VariableHistoryBuffer> history) {
    enter(m_stateVariableHistories, name, std::move(history));
}
void HistoryBundle::addStateVariablePropertyHistory(const char* name,
                                                    std::shared_ptr<PropertyBuffer> properties) {
    enter(m_stateVariableProperties, name, std::move(properties));
}
VariableHistoryBuffer* HistoryBundle::getStateVariableHistory(const char* name) const {
    return lookUp(m_stateVariableHistories, name);
}
PropertyBuffer* HistoryBundle::getStateVariableProperty(const char* name) const {
    return lookUp(m_stateVariableProperties, name);
}

void HistoryBundle::addConfigVariableHistory(const char* name,
                                             std::shared_ptr<VariableHistoryBuffer> history) {
    enter(m_configVariableHistories, name, std::move(history));
}
void HistoryBundle::addConfigVariablePropertyHistory(const char* name,
                                                     std::shared_ptr<PropertyBuffer> properties) {
    enter(m_configVariableProperties, name, std::move(properties));
}
VariableHistoryBuffer* HistoryBundle::getConfigVariableHistory(const char* name) const {
    return lookUp(m_configVariableHistories, name);
}
PropertyBuffer* HistoryBundle::getConfigVariableProperty(const char* name) const {
    return lookUp(m_configVariableProperties, name);
}

} // namespace plugin::gui
