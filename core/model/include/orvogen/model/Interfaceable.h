#pragma once

namespace orvogen::model {

// Marks a program whose interface blocks a chart running it can see: the
// dataflow subprograms.
class Interfaceable {
public:
    Interfaceable() = default;
    Interfaceable(const Interfaceable&) = default;
    Interfaceable& operator=(const Interfaceable&) = default;
    virtual ~Interfaceable() = default;
};

} // namespace orvogen::model
