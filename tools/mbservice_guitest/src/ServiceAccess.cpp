#include "mbservice_guitest/ServiceAccess.h"

#include "mbservice/ModbusService.h"
#include "zeb/core/variant/Serializer.h"

#include <map>

namespace mbservice_guitest {

namespace {

using zeb::core::variant::Variant;

template <class T> using ServiceRead = bool (ModbusService::*)(const unsigned short&, T&);
template <class T> using ServiceWrite = bool (ModbusService::*)(const unsigned short&, const T&);

template <class T> class TypedServiceAccess final : public ServiceAccess {
public:
    TypedServiceAccess(const char* typeName, ServiceRead<T> read, ServiceWrite<T> write)
        : m_typeName(typeName), m_read(read), m_write(write) {}

    bool read(ModbusService& service, std::uint16_t objectId, Variant& value) const override {
        T read{};
        if (!(service.*m_read)(objectId, read))
            return false;
        value = Variant(read);
        return true;
    }

    bool write(ModbusService& service, std::uint16_t objectId, const Variant& value) const override {
        bool exact = false;
        T written = value.get<T>(&exact);
        if (!exact && value.holds<std::string>())
            written = zeb::core::variant::Serializer::singleton()
                          .load(value.get<std::string>(), m_typeName)
                          .template get<T>(&exact);
        return exact && (service.*m_write)(objectId, written);
    }

private:
    const char* const m_typeName;
    const ServiceRead<T> m_read;
    const ServiceWrite<T> m_write;
};

} // namespace

const ServiceAccess* ServiceAccess::forType(const QString& typeName) {
    using S = ModbusService;
    static const TypedServiceAccess<signed char> int8("int8", &S::readInt8, &S::writeInt8);
    static const TypedServiceAccess<unsigned char> uint8("uint8", &S::readUInt8, &S::writeUInt8);
    static const TypedServiceAccess<short> int16("int16", &S::readInt16, &S::writeInt16);
    static const TypedServiceAccess<unsigned short> uint16("uint16", &S::readUInt16, &S::writeUInt16);
    static const TypedServiceAccess<int> int32("int32", &S::readInt32, &S::writeInt32);
    static const TypedServiceAccess<unsigned int> uint32("uint32", &S::readUInt32, &S::writeUInt32);
    static const TypedServiceAccess<std::int64_t> int64("int64", &S::readInt64, &S::writeInt64);
    static const TypedServiceAccess<std::uint64_t> uint64("uint64", &S::readUInt64, &S::writeUInt64);
    static const TypedServiceAccess<float> floatAccess("float", &S::readFloat, &S::writeFloat);
    static const TypedServiceAccess<double> doubleAccess("double", &S::readDouble, &S::writeDouble);
    static const TypedServiceAccess<bool> boolAccess("bool", &S::readBool, &S::writeBool);
    static const std::map<QString, const ServiceAccess*> byName{
        {QStringLiteral("int8"), &int8},         {QStringLiteral("uint8"), &uint8},
        {QStringLiteral("int16"), &int16},       {QStringLiteral("uint16"), &uint16},
        {QStringLiteral("int32"), &int32},       {QStringLiteral("uint32"), &uint32},
        {QStringLiteral("int64"), &int64},       {QStringLiteral("uint64"), &uint64},
        {QStringLiteral("float"), &floatAccess}, {QStringLiteral("double"), &doubleAccess},
        {QStringLiteral("bool"), &boolAccess}};
    const auto found = byName.find(typeName);
    return found == byName.end() ? nullptr : found->second;
}

} // namespace mbservice_guitest
