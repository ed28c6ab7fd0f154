#pragma once

#include "plugin/simulation/Delegate.h"
#include "plugin/simulation/UnitCallback.h"

namespace plugin::simulation {

// The delegate of a block: the model's block while editing, the block's
// execution session while a project runs.
class UnitDelegate : public Delegate {
public:
    explicit UnitDelegate(UnitCallback* callback) : Delegate(callback), m_unitCallback(callback) {}
    UnitDelegate(const UnitDelegate&) = default;
    UnitDelegate& operator=(const UnitDelegate&) = default;

    UnitCallback* getSimCallback() const { return m_unitCallback; }

protected:
    void setSimCallback(UnitCallback* callback) {
        m_unitCallback = callback;
        Delegate::setSimCallback(callback);
    }

private:
    UnitCallback* m_unitCallback;
};

} // namespace plugin::simulation
