/*
 * Writes the C helper functions that translated conditions call, and gives them their names. The
 * translator records each helper it uses in a CSupportSet, and writeCSupport later turns that set
 * into definitions. Both sides take the name from cSupportName, so they must pass the same prefix
 * or the calls will not match the definitions.
 */
#include "orvogen/expr/gen/CSupport.h"

#include "CTypeNames.h"

namespace orvogen::expr::gen {

namespace {

using zeb::core::variant::Type;

// How a 64-bit integer relates to a real number, the integer's bounds given
// as reals: NaN has no order; beyond the bounds the sign decides; inside them
// the integer part decides, and the fraction where the integer parts agree.
void writeIntegerRealOrder(std::ostream& out, const std::string& name, const std::string& integer,
                           const std::string& real, const char* lowest, const char* beyond) {
    // The bounds are tested before the cast because C leaves the conversion undefined when the
    // integer part does not fit; infinities are settled there too. The cast drops the fraction, so
    // equal integer parts need a second look. For a = 3 and b = 3.5, whole is 3 and 3.0 < 3.5
    // gives 1; for a = -3 and b = -3.5, whole is -3 and -3.0 > -3.5 gives 4. Turning whole back
    // into the real type is exact, since it came from a value of that type.
    out << "/* How an integer relates to a real number: 1 less, 2 equal, 4 greater, 0 no order */\n"
        << "static unsigned int " << name << " (" << integer << " a, " << real << " b) {\n"
        << "\t" << integer << " whole;\n"
        << "\n"
        << "\tif (b != b) {\n"
        << "\t\treturn 0u;\n"
        << "\t}\n"
        << "\tif (b >= " << beyond << ") {\n"
        << "\t\treturn 1u;\n"
        << "\t}\n"
        << "\tif (b < " << lowest << ") {\n"
        << "\t\treturn 4u;\n"
        << "\t}\n"
        << "\twhole = (" << integer << ")b;\n"
        << "\tif (a != whole) {\n"
        << "\t\treturn a < whole ? 1u : 4u;\n"
        << "\t}\n"
        << "\treturn (" << real << ")whole < b ? 1u : ((" << real << ")whole > b ? 4u : 2u);\n"
        << "}\n"
        << "\n";
}

void writeSignedUnsignedOrder(std::ostream& out, const std::string& name, const std::string& signedType,
                              const std::string& unsignedType) {
    // The sign is tested first because the cast would turn -1 into the largest unsigned value and
    // make it the greater one. Once a is known not to be negative, the cast keeps its value.
    out << "/* How a signed integer relates to an unsigned one: 1 less, 2 equal, 4 greater */\n"
        << "static unsigned int " << name << " (" << signedType << " a, " << unsignedType << " b) {\n"
        << "\tif (a < 0) {\n"
        << "\t\treturn 1u;\n"
        << "\t}\n"
        << "\treturn (" << unsignedType << ")a < b ? 1u : ((" << unsignedType << ")a > b ? 4u : 2u);\n"
        << "}\n"
        << "\n";
}

// b is not 0; the one quotient that does not fit wraps, as all integer
// results do, and its remainder is 0.
void writeDivision(std::ostream& out, const std::string& name, const std::string& signedType,
                   const std::string& unsignedType, bool quotient) {
    out << "/* a " << (quotient ? "/" : "%")
        << " b for b not 0, wrapping where the quotient does not fit */\n"
        << "static " << signedType << " " << name << " (" << signedType << " a, " << signedType << " b) {\n";
    // A divisor of -1 is handled apart because the lowest 64-bit value divided by -1 overflows,
    // which C leaves undefined for / and % alike. Subtracting in the unsigned type wraps instead:
    // -2^63 gives 2^63, which becomes -2^63 again when cast back, while 7 gives -7. The translated
    // comparison tests the divisor against 0 before it calls the function.
    if (quotient)
        out << "\treturn b == -1 ? (" << signedType << ")(0u - (" << unsignedType << ")a) : a / b;\n";
    else
        out << "\treturn b == -1 ? 0 : a % b;\n";
    out << "}\n"
        << "\n";
}

} // namespace

std::string cSupportName(CSupport support, const std::string& prefix) {
    switch (support) {
    case CSupport::orderSignedReal:
        return prefix + "expr_order_i64_f64";
    case CSupport::orderUnsignedReal:
        return prefix + "expr_order_u64_f64";
    case CSupport::orderSignedUnsigned:
        return prefix + "expr_order_i64_u64";
    case CSupport::quotient:
        return prefix + "expr_quotient_i64";
    case CSupport::remainder:
        break;
    }
    return prefix + "expr_remainder_i64";
}

void writeCSupport(std::ostream& out, const CSupportSet& supports, const std::string& prefix) {
    detail::CTypeNames names;
    // The set is ordered and free of duplicates, so each function is defined once, in the order of
    // the enumerators, whatever order the conditions needed them in.
    for (const CSupport support : supports) {
        const std::string name = cSupportName(support, prefix);
        switch (support) {
        case CSupport::orderSignedReal:
            // The upper bound is 2^63, one above the largest value, because a double holds it
            // exactly but cannot hold 2^63 - 1. The unsigned case uses 2^64 likewise.
            writeIntegerRealOrder(out, name, names.of(Type::Int64), names.of(Type::Double),
                                  "-9223372036854775808.0", "9223372036854775808.0");
            break;
        case CSupport::orderUnsignedReal:
            writeIntegerRealOrder(out, name, names.of(Type::UInt64), names.of(Type::Double), "0.0",
                                  "18446744073709551616.0");
            break;
        case CSupport::orderSignedUnsigned:
            writeSignedUnsignedOrder(out, name, names.of(Type::Int64), names.of(Type::UInt64));
            break;
        case CSupport::quotient:
        case CSupport::remainder:
            writeDivision(out, name, names.of(Type::Int64), names.of(Type::UInt64),
                          support == CSupport::quotient);
            break;
        }
    }
}

} // namespace orvogen::expr::gen
