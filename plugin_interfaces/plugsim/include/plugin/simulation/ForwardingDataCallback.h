#pragma once

#include "plugin/simulation/DataCallbackByKind.h"

namespace plugin::simulation {

// A DataCallback that passes every operation on to the callback that
// `currentDataCallback` names at the moment of the call. Blocks and devices
// derive from it, so that the host can switch their callback between the model
// and a running session at any time between two calls.
class ForwardingDataCallback : public DataCallbackByKind<ForwardingDataCallback, DataCallback> {
public:
    void beginTransaction(const QString& description) override;
    void endTransaction() override;
    void setValueChangedAsync() override;

protected:
    friend struct VariableOperations<ForwardingDataCallback>;

    // The callback the operations go to now; never cached.
    virtual DataCallback* currentDataCallback() const = 0;
};

extern template class DataCallbackByKind<ForwardingDataCallback, DataCallback>;

} // namespace plugin::simulation
