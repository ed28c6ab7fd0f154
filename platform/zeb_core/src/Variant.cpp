#include "zeb/core/variant/Variant.h"

#include "zeb/core/image/Image.h"
#include "zeb/core/variant/Converter.h"

#include "RealConversion.h"

namespace zeb::core::variant {

std::atomic<std::uint64_t> Id::g_id{1};

Variant::Variant() : m_id(Id::next()) {}

Variant::Variant(const char* text) : Variant(std::string(text)) {}

namespace {
// Variant's own conversions report success either way; the converter only
// reports failure.
template <class Conversion>
auto convertWith(const Variant& value, bool* ok, Conversion conversion) {
    // Starts as true because the converter leaves the flag untouched on success. Passing the
    // caller's own flag through would leave an old false in place.
    bool succeeded = true;
    auto result = (Converter::singleton().*conversion)(value, &succeeded);
    if (ok)
        *ok = succeeded;
    return result;
}

// A real held as a real, what blocks read on every firing, converts without
// the converter's dispatch.
template <class R>
R realWith(const Variant& value, bool* ok, R (Converter::*conversion)(const Variant&, bool*) const) {
    if (const auto real = detail::heldRealAs<R>(value)) {
        // The value is returned even when the status is not Ok: 1e300 read as a float gives
        // FLT_MAX with the flag cleared.
        if (ok)
            *ok = real->status == detail::Status::Ok;
        return real->value;
    }
    return convertWith(value, ok, conversion);
}
} // namespace

bool Variant::toBool(bool* ok) const { return convertWith(*this, ok, &Converter::toBool); }
std::int8_t Variant::toInt8(bool* ok) const { return convertWith(*this, ok, &Converter::toInt8); }
std::uint8_t Variant::toUInt8(bool* ok) const { return convertWith(*this, ok, &Converter::toUInt8); }
std::int16_t Variant::toInt16(bool* ok) const { return convertWith(*this, ok, &Converter::toInt16); }
std::uint16_t Variant::toUInt16(bool* ok) const { return convertWith(*this, ok, &Converter::toUInt16); }
std::int32_t Variant::toInt32(bool* ok) const { return convertWith(*this, ok, &Converter::toInt32); }
std::uint32_t Variant::toUInt32(bool* ok) const { return convertWith(*this, ok, &Converter::toUInt32); }
std::int64_t Variant::toInt64(bool* ok) const { return convertWith(*this, ok, &Converter::toInt64); }
std::uint64_t Variant::toUInt64(bool* ok) const { return convertWith(*this, ok, &Converter::toUInt64); }
float Variant::toFloat(bool* ok) const { return realWith(*this, ok, &Converter::toFloat); }
double Variant::toDouble(bool* ok) const { return realWith(*this, ok, &Converter::toDouble); }
std::string Variant::toString(bool* ok) const { return convertWith(*this, ok, &Converter::toString); }
memory::ByteArray Variant::toByteArray(bool* ok) const { return convertWith(*this, ok, &Converter::toByteArray); }
image::Image Variant::toImage(bool* ok) const { return get<image::Image>(ok); }

void registerMetaType() {
    // Qt looks types up by the name as written in a signal or slot signature, so both spellings of
    // the type are registered. This has to run before a queued connection carries a Variant.
    qRegisterMetaType<Variant>("zeb::core::variant::Variant");
    qRegisterMetaType<Variant>("zeb::core::Variant");
}

} // namespace zeb::core::variant
