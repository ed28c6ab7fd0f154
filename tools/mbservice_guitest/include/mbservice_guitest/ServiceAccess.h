#pragma once

#include "zeb/core/variant/Variant.h"

#include <QString>
#include <cstdint>

class ModbusService;

namespace mbservice_guitest {

// Reads and writes one board object as the data type a report names
// ("int8" ... "uint64", "float", "double", "bool") through the service.
class ServiceAccess {
public:
    // Null for a type name the service has no operation for.
    static const ServiceAccess* forType(const QString& typeName);

    // The value read, as exactly the type.
    virtual bool read(ModbusService& service, std::uint16_t objectId,
                      zeb::core::variant::Variant& value) const = 0;
    // A value of exactly the type is written; a text (the report's default
    // value) is written as the value it reads as for the type; anything
    // else, and an empty value, is refused without touching the board.
    virtual bool write(ModbusService& service, std::uint16_t objectId,
                       const zeb::core::variant::Variant& value) const = 0;

protected:
    ~ServiceAccess() = default;
};

} // namespace mbservice_guitest
