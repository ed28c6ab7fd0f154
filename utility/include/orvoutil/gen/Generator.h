#pragma once

namespace orvoutil::gen {

// Base of every generator; a Generatable accepts one and lets it visit.
class Generator {
public:
    Generator() = default;
    Generator(const Generator&) = default;
    Generator& operator=(const Generator&) = default;
    virtual ~Generator() = default;
};

} // namespace orvoutil::gen
