#pragma once

#include "plugin/gui/ExecutionMode.h"
#include "plugin/gui/RoutedDataCallback.h"

namespace plugin::gui {

class UnitCallback;
class UnitDelegate;
class UnitHistoryBundle;

// The part of a block's widget that knows the block's delegate. Constructing it
// attaches the widget to the delegate, replacing an earlier one; destroying it
// detaches it. A copy refers to the same delegate without attaching.
class UnitInterface : public RoutedDataCallback {
public:
    explicit UnitInterface(UnitDelegate& delegate);
    UnitInterface(const UnitInterface& other);
    ~UnitInterface() override;

    // Shows the collected histories.
    virtual void update(const UnitHistoryBundle& bundle) = 0;
    // The project's execution mode changed; nothing by default.
    virtual void executionModeChanged(ExecutionMode_t mode);

    ExecutionMode_t executionMode() const;

protected:
    UnitDelegate& delegate() const { return m_delegate; }

private:
    ::plugin::simulation::DataCallback* engineSideNow() const override;
    PluginCallback* guiSideNow() const override;

    UnitDelegate& m_delegate;
};

} // namespace plugin::gui
