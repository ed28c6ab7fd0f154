#pragma once

#include <ostream>
#include <set>
#include <string>

namespace orvogen::expr::gen {

// The functions that condition texts call where a C operator alone would
// compute something else than the simulation: exact comparisons of 64-bit
// integers with reals or with integers of the other signedness, and 64-bit
// signed division and remainder without overflow. The file that holds such a
// text defines them, each static and named with the generation's prefix.
enum class CSupport {
    orderSignedReal,     // <prefix>expr_order_i64_f64
    orderUnsignedReal,   // <prefix>expr_order_u64_f64
    orderSignedUnsigned, // <prefix>expr_order_i64_u64
    quotient,            // <prefix>expr_quotient_i64
    remainder,           // <prefix>expr_remainder_i64
};

using CSupportSet = std::set<CSupport>;

// The C name of the function.
std::string cSupportName(CSupport support, const std::string& prefix);

// The definitions of the functions, each followed by an empty line, with the
// C types the current tool chain gives the type table's types.
void writeCSupport(std::ostream& out, const CSupportSet& supports, const std::string& prefix);

} // namespace orvogen::expr::gen
