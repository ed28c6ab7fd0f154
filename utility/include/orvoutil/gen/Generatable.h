#pragma once

#include "orvoutil/gen/Generator.h"

namespace orvoutil::gen {

// Base of the model elements that a generator visits.
class Generatable {
public:
    Generatable() = default;
    Generatable(const Generatable&) = default;
    Generatable& operator=(const Generatable&) = default;
    virtual ~Generatable() = default;

    virtual void acceptGenerator(Generator& generator) = 0;
};

} // namespace orvoutil::gen
