#include "Harness.h"

#include <cstdint>
#include <limits>

namespace blocks::test {
namespace {

const char* const typeCast = "ZEB GmbH Type Cast";

// A type cast of `source`, declared as `from`, to the type `to`.
Case cast(const std::string& title, const std::string& from, const std::string& to, const Variant& source) {
    return Case(title, typeCast)
        .given({inProperty("source", "type", from), outProperty("destination", "type", to),
                in("source", source)});
}

const std::vector<Case> typeCastCases{
    // The source's type is asked for by a message alone.
    cast("narrows an int32 that fits", "int32", "int16", 300)
        .reads({outProperty("destination", "type"), in("source")})
        .writes({out("destination", std::int16_t{300})}),
    cast("to int8", "int32", "int8", 3).writes({out("destination", std::int8_t{3})}),
    cast("to int32", "int32", "int32", 3).writes({out("destination", std::int32_t{3})}),
    cast("to int64", "int32", "int64", 3).writes({out("destination", std::int64_t{3})}),
    cast("to uint8", "int32", "uint8", 3).writes({out("destination", std::uint8_t{3})}),
    cast("to uint16", "int32", "uint16", 3).writes({out("destination", std::uint16_t{3})}),
    cast("to uint32", "int32", "uint32", 3).writes({out("destination", std::uint32_t{3})}),
    cast("to uint64", "int32", "uint64", 3).writes({out("destination", std::uint64_t{3})}),
    cast("to float", "double", "float", 0.1).writes({out("destination", 0.1f)}),
    cast("to double", "float", "double", 0.5f).writes({out("destination", 0.5)}),
    cast("to bool writes a bool", "int32", "bool", 2).writes({out("destination", true)}),
    cast("to fixed shifts an integer", "int32", "fixed", 3)
        .writes({out("destination", std::int32_t{196608})}),
    cast("to fixed of minus one", "int32", "fixed", -1).writes({out("destination", std::int32_t{-65536})}),
    cast("to fixed truncates a real to an integer first", "double", "fixed", 2.5)
        .writes({out("destination", std::int32_t{131072})}),
    cast("to fixed keeps the low 32 bits", "int32", "fixed", 32768)
        .writes({out("destination", std::numeric_limits<std::int32_t>::min())}),
    cast("to fixed of NaN is zero", "double", "fixed", std::numeric_limits<double>::quiet_NaN())
        .writes({out("destination", std::int32_t{0})}),
    cast("to fixed of a text that is no number is zero", "string", "fixed", "abc")
        .writes({out("destination", std::int32_t{0})}),
    cast("saturated narrowing is written then ends the run", "int32", "int8", 300)
        .reads({outProperty("destination", "type"), in("source"), inProperty("source", "type")})
        .writes({out("destination", std::int8_t{127})})
        .fails("Type conversion from type \"int32\" to type \"int8\" failed!"),
    cast("negative to unsigned ends the run", "int32", "uint64", -1)
        .writes({out("destination", std::uint64_t{0})})
        .fails("Type conversion from type \"int32\" to type \"uint64\" failed!"),
    cast("refused conversion ends the run", "string", "int32", "abc")
        .writes({out("destination", std::int32_t{0})})
        .fails("Type conversion from type \"string\" to type \"int32\" failed!"),
    cast("NaN to bool ends the run", "double", "bool", std::numeric_limits<double>::quiet_NaN())
        .writes({out("destination", false)})
        .fails("Type conversion from type \"double\" to type \"bool\" failed!"),
    cast("unknown destination ends the run unwritten", "int32", "string", 3)
        .fails("Unknown destination type \"string\" in type conversion from source type \"int32\"!"),
    cast("destination types are case-sensitive", "int32", "Int8", 3)
        .fails("Unknown destination type \"Int8\" in type conversion from source type \"int32\"!"),
    Case("an undeclared source type is named empty", typeCast)
        .given({outProperty("destination", "type", "text"), in("source", 1)})
        .fails("Unknown destination type \"text\" in type conversion from source type \"\"!"),
    cast("an empty source empties the destination", "int32", "string", Variant())
        .writes({out("destination", Variant())}),
};

INSTANTIATE_TEST_SUITE_P(TypeCast, BlockCase, testing::ValuesIn(typeCastCases), caseName);

} // namespace
} // namespace blocks::test
