#pragma once

#include "plugin/simulation/Unit.h"

namespace plugin::simulation {

// A block object without behaviour, for blocks that compute nothing while a
// project runs.
class DummyUnit : public Unit {
public:
    explicit DummyUnit(UnitDelegate& delegate);
    void step() override;
};

} // namespace plugin::simulation
