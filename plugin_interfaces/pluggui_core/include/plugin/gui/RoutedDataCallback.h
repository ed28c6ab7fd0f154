#pragma once

#include "plugin/simulation/DataCallbackByKind.h"

namespace plugin::gui {

class PluginCallback;

// The data operations of a widget's interface part. Reads and property writes
// go to the engine side; value writes go to the GUI side (the editor shows them
// at once), then to the engine side, which is told that the block must step
// again; transactions belong to the GUI side. Both callbacks are asked for at
// every call, and a side the host has not set (or has taken away, as when the
// block leaves its graph) is skipped: reads then give the empty value.
class RoutedDataCallback
    : public ::plugin::simulation::DataCallbackByKind<RoutedDataCallback,
                                                      ::plugin::simulation::DataCallback> {
public:
    void beginTransaction(const QString& description) override;
    void endTransaction() override;
    // The widget's own writes already tell the engine side.
    void setValueChangedAsync() override {}

protected:
    friend struct ::plugin::simulation::VariableOperations<RoutedDataCallback>;

    virtual ::plugin::simulation::DataCallback* engineSideNow() const = 0;
    virtual PluginCallback* guiSideNow() const = 0;
};

} // namespace plugin::gui

extern template class ::plugin::simulation::DataCallbackByKind<::plugin::gui::RoutedDataCallback,
                                                               ::plugin::simulation::DataCallback>;
