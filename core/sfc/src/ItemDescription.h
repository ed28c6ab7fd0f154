#pragma once

#include <string>

namespace orvogen::sfc {

class SFCItem;

// An item as a fault message names it: a step by its name, a transition by
// its guard, a jump by its destination, a construct by its kind.
std::string describe(const SFCItem* item);

} // namespace orvogen::sfc
