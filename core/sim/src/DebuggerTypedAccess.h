#pragma once

#include "plugin/service/Service.h"
#include "zeb/core/variant/Variant.h"

#include <cstdint>
#include <string>

namespace orvogen::sim {

// The pair of board operations that reads and writes values of one data type
// by object identifier.
struct TypedAccess {
    // The bytes of the value on the board.
    std::uint8_t size;
    // The board's value; false when the board did not answer.
    bool (*read)(::plugin::service::Service& board, unsigned short objectId,
                 zeb::core::variant::Variant& value);
    // Sends `value` converted to the type; `sent` receives the converted value
    // as decimal text. False when the board refused it.
    bool (*write)(::plugin::service::Service& board, unsigned short objectId,
                  const zeb::core::variant::Variant& value, std::string& sent);
};

// The access of the type name, null for a type the board does not serve.
const TypedAccess* findTypedAccess(const std::string& typeName);

} // namespace orvogen::sim
