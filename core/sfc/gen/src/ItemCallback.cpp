/*
 * Spells the C names, signatures and pointers of the functions generated for chart items. The
 * signature and the pointer are both built on itemCallbackReference, so a definition, a call and
 * an address of the same function agree. A missing item is logged as a warning and gives an empty
 * text, or a null pointer where an address is asked for.
 */
#include "orvogen/sfc/gen/ItemCallback.h"

#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sfc/SFCItem.h"
#include "orvoutil/Log.h"

namespace orvogen::sfc::gen {

namespace {

const char* const itemCallbackType = "vn_sfc_itemCallback_t";

const char* itemFunctionWord(ItemFunction function) {
    switch (function) {
    case ItemFunction::start:
        return "start";
    case ItemFunction::step:
        return "step";
    case ItemFunction::stop:
        // Leaves the switch for the return below, so that the function also returns a word for a
        // value outside the enumeration.
        break;
    }
    return "stop";
}

} // namespace

std::string itemCallbackReference(const std::shared_ptr<SFCItem>& item, ItemFunction function,
                                  const orvogen::gen::session::CodegenSession& session) {
    if (!item) {
        orvoutil::Log::singleton()
            << orvoutil::Log::Warning
            << "Unable to generate item callback reference, because the given item is invalid!" << '\n';
        return std::string();
    }
    // With the prefix "p_" and the item identifier "i7", the start function is called
    // "p_start_i7".
    return session.getPrefix() + itemFunctionWord(function) + "_" +
           item->getIdentifier(*session.getSerializationIdSession());
}

std::string itemCallbackSignature(const std::shared_ptr<SFCItem>& item, ItemFunction function,
                                  const orvogen::gen::session::CodegenSession& session) {
    if (!item) {
        orvoutil::Log::singleton()
            << orvoutil::Log::Warning
            << "Unable to generate item callback signature, because the given item is invalid!" << '\n';
        return std::string();
    }
    // Start and step functions return the item function to call next; a stop function has nothing
    // to return.
    return std::string(function == ItemFunction::stop ? "void" : itemCallbackType) + " " +
           itemCallbackReference(item, function, session) + " (void)";
}

std::string itemCallbackPointer(const std::shared_ptr<SFCItem>& item, ItemFunction function,
                                const orvogen::gen::session::CodegenSession& session) {
    if (!item) {
        orvoutil::Log::singleton()
            << orvoutil::Log::Warning
            << "Unable to generate item callback pointer, because the given item is invalid! "
               "The generated program may terminate unexpectedly."
            << '\n';
        return "0";
    }
    // The cast is needed because a C function type cannot name itself as its own return type, so
    // the address of an item function does not have the callback type exactly.
    return std::string("(") + itemCallbackType + ")&" + itemCallbackReference(item, function, session);
}

} // namespace orvogen::sfc::gen
