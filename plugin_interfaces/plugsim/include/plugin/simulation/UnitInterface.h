#pragma once

#include "plugin/simulation/UnitDelegate.h"

namespace plugin::simulation {

// The part of a block object that knows the block's delegate. Copies refer to
// the same delegate.
class UnitInterface {
public:
    explicit UnitInterface(UnitDelegate& delegate);
    UnitInterface(const UnitInterface&) = default;
    virtual ~UnitInterface();

protected:
    // The delegate's callback at this moment; never to be kept.
    UnitCallback* getSimCallback() const { return m_delegate.getSimCallback(); }

private:
    UnitDelegate& m_delegate;
};

} // namespace plugin::simulation
