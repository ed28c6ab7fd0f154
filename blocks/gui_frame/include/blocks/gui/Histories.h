#pragma once

#include "plugin/gui/HistoryBundle.h"

#include <optional>

namespace blocks::gui {

// The newest value of a variable that a refresh brought, or nothing when the
// bundle holds no value of it: the widget then keeps what it shows.
inline std::optional<zeb::core::variant::Variant> newest(plugin::gui::VariableHistoryBuffer* history) {
    if (!history || history->empty())
        return std::nullopt;
    return history->last();
}

inline std::optional<zeb::core::variant::Variant> newestInput(const plugin::gui::UnitHistoryBundle& bundle,
                                                              const char* name) {
    return newest(bundle.getInputHistory(name));
}

inline std::optional<zeb::core::variant::Variant> newestOutput(const plugin::gui::UnitHistoryBundle& bundle,
                                                               const char* name) {
    return newest(bundle.getOutputHistory(name));
}

inline std::optional<zeb::core::variant::Variant>
newestStateVariable(const plugin::gui::UnitHistoryBundle& bundle, const char* name) {
    return newest(bundle.getStateVariableHistory(name));
}

} // namespace blocks::gui
