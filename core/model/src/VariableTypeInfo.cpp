/*
 * Defines the destructor of VariableTypeInfo, which merely destroys its members.
 */
#include "orvogen/model/VariableTypeInfo.h"

namespace orvogen::model {

VariableTypeInfo::~VariableTypeInfo() = default;

} // namespace orvogen::model
