#pragma once

#include "blocks/families/Rate.h"
#include "blocks/frame/Name.h"
#include "blocks/frame/TimedBlock.h"

#include <cstdint>

namespace blocks::families {

// A discrete controller of the control deviation "deviation" with the gain
// "pcoefficient" and, where its state variable is named (not ""), an integral
// part kept in `integrator` with the gain "icoefficient" and a differential
// part whose previous deviation is kept in `differentiator`, with the gain
// "dcoefficient". The gains are inputs, read in every step. Its time step dt
// is the time since its previous step (since `start` for the first step).
//
// The integral part is the running sum of the deviations times Ki and the dt
// of the step; the differential part is (e - previous e) * (Kd / dt). The
// first step after `start` of a controller with a differential part gives Kp
// * e alone. Each formula is evaluated in double precision and rounded to
// single precision once.
//
// `limited` adds the inputs "upper_limit" and "lower_limit": where the upper
// lies above the lower, a result beyond them is cut to the limit and the step
// leaves the integral sum as it was (conditional integration).
template <frame::Name integrator, frame::Name differentiator, bool limited>
class DiscreteController : public frame::TimedBlock<frame::StepAlways> {
    static constexpr bool integrating = sizeof(integrator.chars) > 1;
    static constexpr bool differentiating = sizeof(differentiator.chars) > 1;

public:
    using TimedBlock::TimedBlock;

    void start() override {
        startTiming();
        if constexpr (differentiating)
            writeStateVariable(differentiator.chars, frame::Variant(std::int32_t{0}));
        if constexpr (integrating)
            writeStateVariable(integrator.chars, frame::Variant(std::int32_t{0}));
        if constexpr (differentiating)
            writeStateVariable("first_round", frame::Variant(true));
    }

    void step() override {
        const float dt = timeStep();
        const float e = readInput("deviation").toFloat();
        const float kp = readInput("pcoefficient").toFloat();
        const float ki = integrating ? readInput("icoefficient").toFloat() : 0.0f;
        const float kd = differentiating ? readInput("dcoefficient").toFloat() : 0.0f;
        const float upper = limited ? readInput("upper_limit").toFloat() : 0.0f;
        const float lower = limited ? readInput("lower_limit").toFloat() : 0.0f;
        const Rate rate{e, differentiating ? readStateVariable(differentiator.chars).toFloat() : 0.0f, dt};
        const float sumBefore = integrating ? readStateVariable(integrator.chars).toFloat() : 0.0f;
        const bool firstRound = differentiating && readStateVariable("first_round").toBool();

        float sum = sumBefore + e;
        double exact = static_cast<double>(kp) * e;
        if (firstRound) {
            writeStateVariable("first_round", frame::Variant(false));
        } else {
            if (integrating)
                exact = static_cast<double>(sum) * ki * dt + exact;
            if (differentiating && rate.measured())
                exact += rate.change() * (static_cast<double>(kd) / dt);
        }
        float result = static_cast<float>(exact);
        if (limited && upper > lower && (result > upper || result < lower)) {
            result = result > upper ? upper : lower;
            sum = sumBefore;
        }

        if constexpr (integrating)
            writeStateVariable(integrator.chars, frame::Variant(sum));
        if constexpr (differentiating)
            writeStateVariable(differentiator.chars, frame::Variant(firstRound ? e : rate.kept()));
        writeOutput("result", frame::Variant(result));
    }
};

} // namespace blocks::families
