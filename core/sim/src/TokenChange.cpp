#include "orvogen/sdf/sim/session/TokenChange.h"

#include "zeb/core/variant/Math.h"

#include <cmath>
#include <optional>

namespace orvogen::sdf::sim::session {

using zeb::core::variant::Variant;

namespace {

// For two reals of type `Real`, what most blocks write: the answer, without
// the general comparison across types; nothing for values of other types.
template <class Real> std::optional<bool> realReplaces(const Variant& old, const Variant& current) {
    if (!old.holds<Real>() || !current.holds<Real>())
        return std::nullopt;
    const Real before = old.get<Real>();
    const Real after = current.get<Real>();
    return !(before == after) || std::signbit(before) != std::signbit(after);
}

} // namespace

bool replacesToken(const Variant& old, const Variant& current) {
    if (const auto answer = realReplaces<double>(old, current))
        return *answer;
    if (const auto answer = realReplaces<float>(old, current))
        return *answer;
    if (zeb::core::variant::Math::singleton().isNotEqual(old, current))
        return true;
    const bool realZero = (current.holds<double>() || current.holds<float>()) && current.toDouble() == 0;
    return realZero && std::signbit(old.toDouble()) != std::signbit(current.toDouble());
}

} // namespace orvogen::sdf::sim::session
