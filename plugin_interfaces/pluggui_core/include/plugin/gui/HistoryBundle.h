#pragma once

#include "plugin/gui/PropertyBuffer.h"
#include "plugin/gui/VariableHistoryBuffer.h"

#include <map>
#include <memory>
#include <string>

namespace plugin::gui {

// The collected histories and latest properties of a block's or device's
// variables by name, one pair of maps per kind of variable. Copies share the
// buffers, so handing a bundle on never copies values.
class HistoryBundle {
public:
    using Histories = std::map<std::string, std::shared_ptr<VariableHistoryBuffer>>;
    using PropertyBuffers = std::map<std::string, std::shared_ptr<PropertyBuffer>>;

    HistoryBundle() = default;
    HistoryBundle(const HistoryBundle&) = default;
    HistoryBundle& operator=(const HistoryBundle&) = default;
    // Not virtual: a bundle is never deleted through a base pointer.
    ~HistoryBundle() = default;

    // Gives up the bundle's shares of all buffers.
    virtual void clear();
    virtual bool empty() const;

    // Each add replaces an earlier buffer of the same name. Each get returns the
    // buffer entered under the name, or null; the pointer stays valid while the
    // bundle holds the entry.
    void addInputHistory(const char* name, std::shared_ptr<VariableHistoryBuffer> history);
    void addInputPropertyHistory(const char* name, std::shared_ptr<PropertyBuffer> properties);
    VariableHistoryBuffer* getInputHistory(const char* name) const;
    PropertyBuffer* getInputProperty(const char* name) const;

    void addOutputHistory(const char* name, std::shared_ptr<VariableHistoryBuffer> history);
    void addOutputPropertyHistory(const char* name, std::shared_ptr<PropertyBuffer> properties);
    VariableHistoryBuffer* getOutputHistory(const char* name) const;
    PropertyBuffer* getOutputProperty(const char* name) const;

    void addStateVariableHistory(const char* name, std::shared_ptr<VariableHistoryBuffer> history);
    void addStateVariablePropertyHistory(const char* name, std::shared_ptr<PropertyBuffer> properties);
    VariableHistoryBuffer* getStateVariableHistory(const char* name) const;
    PropertyBuffer* getStateVariableProperty(const char* name) const;

    void addConfigVariableHistory(const char* name, std::shared_ptr<VariableHistoryBuffer> history);
    void addConfigVariablePropertyHistory(const char* name, std::shared_ptr<PropertyBuffer> properties);
    VariableHistoryBuffer* getConfigVariableHistory(const char* name) const;
    PropertyBuffer* getConfigVariableProperty(const char* name) const;

private:
    Histories m_inputHistories;
    PropertyBuffers m_inputProperties;
    Histories m_outputHistories;
    PropertyBuffers m_outputProperties;
    Histories m_stateVariableHistories;
    PropertyBuffers m_stateVariableProperties;
    Histories m_configVariableHistories;
    PropertyBuffers m_configVariableProperties;
};

// The bundle that block widgets receive.
class UnitHistoryBundle : public HistoryBundle {};

// The bundle that device widgets receive.
class DeviceHistoryBundle : public HistoryBundle {};

} // namespace plugin::gui
