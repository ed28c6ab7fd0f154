#pragma once

#include "plugin/simulation/Delegate.h"
#include "plugin/simulation/PluginCallback.h"

#include <map>
#include <mutex>
#include <string>

namespace plugin::gui {

class PluginCallback;

// The host's link between a block's or device's widgets and the rest of the
// system: the engine-side callback (the model while editing, the running
// session during a run), the GUI-side callback (the editor's view), and the
// variables the widgets watch with the number of values they want per refresh.
// The registrations outlive callback switches, so that a new engine-side
// callback learns them all.
//
// A host switches callbacks when a run starts and ends on the engine's worker
// thread, while the widgets attach, register, read and refresh on the GUI
// thread: one recursive lock (a widget's refresh may register variables)
// guards the registrations, the attached widgets and the collected histories,
// and a host takes it for its own state that goes with them.
class Delegate : public ::plugin::simulation::Delegate {
public:
    using Registrations = std::map<std::string, unsigned>;

    Delegate(::plugin::simulation::PluginCallback* engineSide, PluginCallback* guiSide);
    Delegate(const Delegate&) = delete;
    Delegate& operator=(const Delegate&) = delete;

protected:
    // Hands the collected histories to the attached widgets.
    virtual void flush() = 0;

public:
    virtual ~Delegate();

    // A later registration of a name replaces the size kept here; the engine
    // side counts every registration.
    virtual void registerInput(const char* name, unsigned size);
    virtual void registerOutput(const char* name, unsigned size);
    virtual void registerStateVariable(const char* name, unsigned size);
    virtual void registerConfigVariable(const char* name, unsigned size);
    // Withdraws the kept size of a registered name; an unknown name is ignored.
    virtual void deregisterInput(const char* name);
    virtual void deregisterOutput(const char* name);
    virtual void deregisterStateVariable(const char* name);
    virtual void deregisterConfigVariable(const char* name);

    const Registrations& registeredInputs() const { return m_inputs; }
    const Registrations& registeredOutputs() const { return m_outputs; }
    const Registrations& registeredStateVariables() const { return m_stateVariables; }
    const Registrations& registeredConfigVariables() const { return m_configVariables; }

protected:
    // Registers every kept size on the new callback (none on the old one is
    // withdrawn); null is allowed while the host has no callback to offer.
    void setSimCallback(::plugin::simulation::PluginCallback* callback);
    void setGuiCallback(PluginCallback* callback);
    ::plugin::simulation::PluginCallback* engineSide() const { return m_engineSide; }
    PluginCallback* guiSide() const { return m_guiSide; }
    std::recursive_mutex& mutex() const { return m_mutex; }

private:
    using Register = void (::plugin::simulation::PluginCallback::*)(const char*, unsigned);

    void registerVariable(Registrations& registrations, Register engineRegister, const char* name,
                          unsigned size);
    void deregisterVariable(Registrations& registrations, Register engineDeregister, const char* name);

    ::plugin::simulation::PluginCallback* m_engineSide;
    PluginCallback* m_guiSide;
    Registrations m_inputs;
    Registrations m_outputs;
    Registrations m_stateVariables;
    Registrations m_configVariables;
    mutable std::recursive_mutex m_mutex;
};

} // namespace plugin::gui
