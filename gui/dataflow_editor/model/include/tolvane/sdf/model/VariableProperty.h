#pragma once

#include "zeb/core/variant/Variant.h"

#include <QMetaType>
#include <string>

namespace tolvane::sdf::model {

// A property of a block's variable with its value: what role Property carries.
struct VariableProperty {
    std::string name;
    zeb::core::variant::Variant value;
};

} // namespace tolvane::sdf::model

Q_DECLARE_METATYPE(tolvane::sdf::model::VariableProperty)
