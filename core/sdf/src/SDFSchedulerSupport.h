#pragma once

// Checked arithmetic of the schedulers and how their messages name vertices.

#include "orvogen/sdf/SDFGraphTypes.h"
#include "orvogen/sdf/SDFSchedulerExceptions.h"
#include "orvogen/sdf/SDFValidScheduler.h"

#include <cstdint>
#include <numeric>
#include <string>

namespace orvogen::model {
class Program;
}

namespace orvogen::sdf::scheduling {

template <class Integer> Integer checkedMultiply(Integer left, Integer right) {
    Integer product;
    if (__builtin_mul_overflow(left, right, &product))
        throw SDFScheduleOverflow();
    return product;
}

template <class Integer> Integer checkedAdd(Integer left, Integer right) {
    Integer sum;
    if (__builtin_add_overflow(left, right, &sum))
        throw SDFScheduleOverflow();
    return sum;
}

inline std::int64_t checkedLcm(std::int64_t left, std::int64_t right) {
    return checkedMultiply<std::int64_t>(left / std::gcd(left, right), right);
}

// rate × multiplier ÷ divisor, cancelled before multiplying so that only a
// result beyond 64 bits overflows; both factors are positive.
inline SDFRate scaledRate(const SDFRate& rate, std::uint32_t multiplier, std::uint32_t divisor) {
    const std::int64_t numeratorDivisor = std::gcd(rate.numerator(), std::int64_t{divisor});
    const std::int64_t multiplierDenominator = std::gcd(std::int64_t{multiplier}, rate.denominator());
    return SDFRate(checkedMultiply<std::int64_t>(rate.numerator() / numeratorDivisor,
                                                 multiplier / multiplierDenominator),
                   checkedMultiply<std::int64_t>(rate.denominator() / multiplierDenominator,
                                                 divisor / numeratorDivisor));
}

// The actor's name in quotes; a vertex without actor by its index.
std::string vertexLabel(const SDFvertexBundle& vertex);
// "subprogram" and the subprogram's name in quotes; "program" for a program
// that is no dataflow subprogram.
std::string programLabel(const orvogen::model::Program* program);
// The most firings a period of the program may take: its project's setting,
// or the default for a program of no project and for a setting that is no
// positive count (which is logged).
std::uint64_t firingLimit(const orvogen::model::Program* program);

} // namespace orvogen::sdf::scheduling
