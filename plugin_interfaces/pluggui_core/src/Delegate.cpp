/*
 * Remembers the requested buffer size of each registered variable, in one map per kind of
 * variable, and passes it on to the engine side when there is one. The public register and
 * deregister functions only pick the map and the matching engine function; registerVariable and
 * deregisterVariable do the work under the mutex. Because the sizes are kept here, setSimCallback
 * can replay them to an engine side that is set later or replaces an earlier one.
 */
#include "plugin/gui/Delegate.h"

#include "plugin/gui/PluginCallback.h"

namespace plugin::gui {

using EngineSide = ::plugin::simulation::PluginCallback;

Delegate::Delegate(EngineSide* engineSide, PluginCallback* guiSide)
    : ::plugin::simulation::Delegate(engineSide), m_engineSide(engineSide), m_guiSide(guiSide) {}

Delegate::~Delegate() = default;

void Delegate::registerInput(const char* name, unsigned size) {
    registerVariable(m_inputs, &EngineSide::registerInputBufferSize, name, size);
}

void Delegate::registerOutput(const char* name, unsigned size) {
    registerVariable(m_outputs, &EngineSide::registerOutputBufferSize, name, size);
}

void Delegate::registerStateVariable(const char* name, unsigned size) {
    registerVariable(m_stateVariables, &EngineSide::registerStateVariableBufferSize, name, size);
}

void Delegate::registerConfigVariable(const char* name, unsigned size) {
    registerVariable(m_configVariables, &EngineSide::registerConfigVariableBufferSize, name, size);
}

void Delegate::deregisterInput(const char* name) {
    deregisterVariable(m_inputs, &EngineSide::deregisterInputBufferSize, name);
}

void Delegate::deregisterOutput(const char* name) {
    deregisterVariable(m_outputs, &EngineSide::deregisterOutputBufferSize, name);
}

void Delegate::deregisterStateVariable(const char* name) {
    deregisterVariable(m_stateVariables, &EngineSide::deregisterStateVariableBufferSize, name);
}

void Delegate::deregisterConfigVariable(const char* name) {
    deregisterVariable(m_configVariables, &EngineSide::deregisterConfigVariableBufferSize, name);
}

// Without an engine side the size is only kept: the next callback set learns it.
void Delegate::registerVariable(Registrations& registrations, Register engineRegister, const char* name,
                                unsigned size) {
    std::lock_guard lock(m_mutex);
    // Registering a name again overwrites its size: after 10 and then 50, deregisterVariable finds
    // 50, and a new callback learns 50 alone.
    registrations[name] = size;
    if (m_engineSide)
        (m_engineSide->*engineRegister)(name, size);
}

void Delegate::deregisterVariable(Registrations& registrations, Register engineDeregister, const char* name) {
    std::lock_guard lock(m_mutex);
    const auto found = registrations.find(name);
    // An unknown name, or one already deregistered, ends here without a call to the engine side.
    if (found == registrations.end())
        return;
    if (m_engineSide)
        (m_engineSide->*engineDeregister)(name, found->second);
    // Comes last because the engine call reads the size through found. It also runs without an
    // engine side, so that a later callback does not learn the name.
    registrations.erase(found);
}

void Delegate::setSimCallback(EngineSide* callback) {
    std::lock_guard lock(m_mutex);
    m_engineSide = callback;
    // With null nothing is replayed, but the registrations stay for the next callback.
    if (callback) {
        // A further kind of variable needs a row here, or a new callback would not learn its
        // registrations.
        const std::pair<const Registrations*, Register> kinds[] = {
            {&m_inputs, &EngineSide::registerInputBufferSize},
            {&m_outputs, &EngineSide::registerOutputBufferSize},
            {&m_stateVariables, &EngineSide::registerStateVariableBufferSize},
            {&m_configVariables, &EngineSide::registerConfigVariableBufferSize},
        };
        for (const auto& [registrations, engineRegister] : kinds)
            for (const auto& [name, size] : *registrations)
                (callback->*engineRegister)(name.c_str(), size);
    }
    ::plugin::simulation::Delegate::setSimCallback(callback);
}

void Delegate::setGuiCallback(PluginCallback* callback) {
    m_guiSide = callback;
}

} // namespace plugin::gui
