#pragma once

#include "orvogen/model/ItemTypeInfo.h"

namespace orvogen::model {

// The description of a variable declaration.
class VariableTypeInfo : public ItemTypeInfo {
public:
    VariableTypeInfo() = default;
    ~VariableTypeInfo() override;
};

} // namespace orvogen::model
