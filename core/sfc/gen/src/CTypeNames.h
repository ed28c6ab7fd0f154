#pragma once

#include "zeb/core/variant/Type.h"

#include <map>
#include <string>

namespace orvogen::expr::gen::detail {

// The C types of the value types, as the current tool chain names the type
// table's types; asked once per type.
class CTypeNames {
public:
    // Throws util::Exception for a type the table does not hold, and the
    // tool chain's exceptions for one it does not map.
    const std::string& of(zeb::core::variant::Type type);

private:
    std::map<zeb::core::variant::Type, std::string> m_names;
};

} // namespace orvogen::expr::gen::detail
