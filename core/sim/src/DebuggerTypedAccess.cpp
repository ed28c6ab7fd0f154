#include "DebuggerTypedAccess.h"

#include <cstdint>
#include <map>
#include <sstream>

namespace orvogen::sim {

namespace {

using ::plugin::service::Service;
using zeb::core::variant::Variant;

// The board's operations and the value's conversion for type T; small
// integers and Booleans are shown as numbers, single precision as double.
template <class T, class Shown, bool (Service::*Read)(const unsigned short&, T&),
          bool (Service::*Write)(const unsigned short&, const T&), T (Variant::*Convert)(bool*) const>
constexpr TypedAccess access() {
    return TypedAccess{sizeof(T),
                       [](Service& board, unsigned short objectId, Variant& value) {
                           T read{};
                           if (!(board.*Read)(objectId, read))
                               return false;
                           value = Variant(read);
                           return true;
                       },
                       [](Service& board, unsigned short objectId, const Variant& value, std::string& sent) {
                           const T converted = (value.*Convert)(nullptr);
                           std::ostringstream text;
                           text << static_cast<Shown>(converted);
                           sent = text.str();
                           return (board.*Write)(objectId, converted);
                       }};
}

} // namespace

const TypedAccess* findTypedAccess(const std::string& typeName) {
    static const std::map<std::string, TypedAccess> table{
        {"int8", access<signed char, int, &Service::readInt8, &Service::writeInt8, &Variant::toInt8>()},
        {"uint8",
         access<unsigned char, unsigned, &Service::readUInt8, &Service::writeUInt8, &Variant::toUInt8>()},
        {"int16", access<short, int, &Service::readInt16, &Service::writeInt16, &Variant::toInt16>()},
        {"uint16",
         access<unsigned short, unsigned, &Service::readUInt16, &Service::writeUInt16, &Variant::toUInt16>()},
        {"int32", access<int, int, &Service::readInt32, &Service::writeInt32, &Variant::toInt32>()},
        {"uint32",
         access<unsigned, unsigned, &Service::readUInt32, &Service::writeUInt32, &Variant::toUInt32>()},
        {"int64",
         access<std::int64_t, std::int64_t, &Service::readInt64, &Service::writeInt64, &Variant::toInt64>()},
        {"uint64", access<std::uint64_t, std::uint64_t, &Service::readUInt64, &Service::writeUInt64,
                          &Variant::toUInt64>()},
        {"float", access<float, double, &Service::readFloat, &Service::writeFloat, &Variant::toFloat>()},
        {"double", access<double, double, &Service::readDouble, &Service::writeDouble, &Variant::toDouble>()},
        {"bool", access<bool, int, &Service::readBool, &Service::writeBool, &Variant::toBool>()},
    };
    const auto found = table.find(typeName);
    return found != table.end() ? &found->second : nullptr;
}

} // namespace orvogen::sim
