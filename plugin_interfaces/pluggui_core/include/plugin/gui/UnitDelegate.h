#pragma once

#include "plugin/gui/Delegate.h"
#include "plugin/gui/ExecutionMode.h"
#include "plugin/gui/HistoryBundle.h"
#include "plugin/gui/PluginCallback.h"
#include "plugin/simulation/UnitDelegate.h"

namespace plugin::gui {

class UnitInterface;

// The delegate of a block: at most one attached widget, which receives the
// bundle the host fills.
class UnitDelegate : public ::plugin::gui::Delegate, public ::plugin::simulation::UnitDelegate {
public:
    UnitDelegate(::plugin::simulation::UnitCallback* engineSide, UnitCallback* guiSide);
    ~UnitDelegate() override;

    // The project's execution mode; the host knows it.
    virtual ExecutionMode_t executionMode() const;

    using ::plugin::simulation::UnitDelegate::getSimCallback;
    void setGuiCallback(UnitCallback* callback);
    UnitCallback* getGuiCallback() const { return m_guiCallback; }
    UnitInterface* getInterface() const { return m_interface; }

protected:
    // Hands a non-empty bundle to the attached widget and empties it; without a
    // widget the bundle keeps collecting.
    void flush() override;
    void setSimCallback(::plugin::simulation::UnitCallback* callback);
    void setInterface(UnitInterface* widget);
    UnitHistoryBundle& historyBundle() { return m_bundle; }

private:
    // A widget's interface part attaches and detaches itself.
    friend class UnitInterface;

    UnitInterface* m_interface = nullptr;
    UnitHistoryBundle m_bundle;
    UnitCallback* m_guiCallback;
};

} // namespace plugin::gui
