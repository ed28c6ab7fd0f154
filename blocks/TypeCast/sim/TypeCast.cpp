#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"
#include "plugin/simulation/PluginException.h"
#include "util/InQuotes.h"
#include "zeb/core/variant/Converter.h"

#include <cstdint>
#include <string>

namespace {

using namespace blocks::frame;
using zeb::core::variant::Converter;

using Conversion = Variant (*)(const Variant& value, bool* ok);

// A Variant of exactly the type the converter's `method` returns.
template <auto method> Variant convertWith(const Variant& value, bool* ok) {
    return Variant((Converter::singleton().*method)(value, ok));
}

// 16.16 fixed point in a signed 32-bit integer: an integer value shifted left by
// 16 (modulo 2^32), else a real value times 65536, truncated and saturated.
// Never fails: a value that is no number gives 0.
Variant convertToFixed(const Variant& value, bool*) {
    const Converter& converter = Converter::singleton();
    bool ok = true;
    const std::int64_t integer = converter.toInt64(value, &ok);
    if (ok)
        return Variant(static_cast<std::int32_t>(static_cast<std::uint32_t>(integer) << 16));
    ok = true;
    const double real = converter.toDouble(value, &ok);
    if (ok)
        return Variant(converter.toInt32(Variant(real * 65536.0)));
    return Variant(std::int32_t{0});
}

struct Destination {
    const char* type;
    Conversion convert;
};

constexpr Destination destinations[] = {
    {"int8", convertWith<&Converter::toInt8>},
    {"int16", convertWith<&Converter::toInt16>},
    {"int32", convertWith<&Converter::toInt32>},
    {"int64", convertWith<&Converter::toInt64>},
    {"uint8", convertWith<&Converter::toUInt8>},
    {"uint16", convertWith<&Converter::toUInt16>},
    {"uint32", convertWith<&Converter::toUInt32>},
    {"uint64", convertWith<&Converter::toUInt64>},
    {"float", convertWith<&Converter::toFloat>},
    {"double", convertWith<&Converter::toDouble>},
    {"fixed", convertToFixed},
    {"bool", convertWith<&Converter::toBool>},
};

Conversion conversionTo(const std::string& type) {
    for (const Destination& destination : destinations)
        if (type == destination.type)
            return destination.convert;
    return nullptr;
}

[[noreturn]] void fail(const std::string& message) {
    throw plugin::simulation::PluginException(message.c_str());
}

// Converts "source" to the type named by the "type" property of "destination";
// the source's "type" only names it in messages. An empty source empties the
// destination. An unknown destination type ends the run before anything is
// written; a refused or saturated conversion ends it after its result has been
// written.
class TypeCast : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const Variant destinationType = getOutputProperty("destination", "type");
        const Variant source = readInput("source");
        if (source.isEmpty()) {
            writeOutput("destination", Variant());
            return;
        }
        bool ok = true;
        const Conversion convert = conversionFor(destinationType);
        if (!convert)
            fail("Unknown destination type " + util::inQuotes(destinationType.toString()) +
                 " in type conversion from source type " + util::inQuotes(sourceType()) + "!");
        writeOutput("destination", convert(source, &ok));
        if (!ok)
            fail("Type conversion from type " + util::inQuotes(sourceType()) + " to type " +
                 util::inQuotes(destinationType.toString()) + " failed!");
    }

private:
    // Asked for only by a message: every other firing would pay for it.
    std::string sourceType() const { return getInputProperty("source", "type").toString(); }

    // The conversion the type names, looked up again only for another value:
    // a running session hands out the same value while the type stays.
    Conversion conversionFor(const Variant& type) {
        if (type.id() != m_typeId) {
            m_conversion = conversionTo(type.toString());
            m_typeId = type.id();
        }
        return m_conversion;
    }

    // No value has the id 0.
    std::uint64_t m_typeId = 0;
    Conversion m_conversion = nullptr;
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "Type Cast", block<TypeCast>("ZEB GmbH Type Cast"))
