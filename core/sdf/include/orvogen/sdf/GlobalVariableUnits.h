#pragma once

#include <memory>

namespace orvogen::sdf {

class ActorType;

// The block types that read or write a global variable: a block of one of them
// bears the name of its variable. The reader's value leaves on its output
// "value", the writer's arrives on its input "new_value". False for no type.
bool isGlobalVariableReader(const std::shared_ptr<ActorType>& type);
bool isGlobalVariableWriter(const std::shared_ptr<ActorType>& type);

} // namespace orvogen::sdf
