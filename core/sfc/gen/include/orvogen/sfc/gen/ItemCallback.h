#pragma once

#include <memory>
#include <string>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::sfc {
class SFCItem;
}

namespace orvogen::sfc::gen {

// The C functions of a chart item: a step has all three (stop only with a
// subprogram), a jump a start function.
enum class ItemFunction { start, step, stop };

// The prefix, "start", "step" or "stop", "_" and the item's identifier:
// start_sfcitem_simple_init. For no item, the empty text and a warning.
std::string itemCallbackReference(const std::shared_ptr<SFCItem>& item, ItemFunction function,
                                  const orvogen::gen::session::CodegenSession& session);
// The function's prototype without ";": vn_sfc_itemCallback_t start_... (void),
// void for a stop function. For no item, the empty text and a warning.
std::string itemCallbackSignature(const std::shared_ptr<SFCItem>& item, ItemFunction function,
                                  const orvogen::gen::session::CodegenSession& session);
// (vn_sfc_itemCallback_t)&start_..., the value an item function returns to
// go on with that function. For no item "0", which ends the board program,
// and a warning.
std::string itemCallbackPointer(const std::shared_ptr<SFCItem>& item, ItemFunction function,
                                const orvogen::gen::session::CodegenSession& session);

} // namespace orvogen::sfc::gen
