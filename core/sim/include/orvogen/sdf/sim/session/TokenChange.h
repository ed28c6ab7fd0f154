#pragma once

#include "zeb/core/variant/Variant.h"

namespace orvogen::sdf::sim::session {

// Whether a producer's new output must replace the token its port holds: a
// value that differs (NaN differs from itself), or a real zero of the other
// sign, which compares equal but divides otherwise. An unchanged output is
// not pushed, so the consumers of a combinational block rest.
bool replacesToken(const zeb::core::variant::Variant& old, const zeb::core::variant::Variant& current);

} // namespace orvogen::sdf::sim::session
