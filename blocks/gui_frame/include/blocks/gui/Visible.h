#pragma once

#include "plugin/gui/UnitInterface.h"

#include <QString>
#include <string>

namespace blocks::gui {

// The name of a numbered input of a variadic block: "summand" and 3 give
// "summand3".
inline std::string numberedName(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

// Whether the block shows its input `name` (its property "visible").
inline bool isInputVisible(const plugin::gui::UnitInterface& widget, const std::string& name) {
    return widget.getInputProperty(name.c_str(), "visible").toBool();
}

// How many of the inputs `prefix`1 to `prefix``total` the block shows: the
// shown ones counted, wherever they stand.
inline int countVisibleInputs(const plugin::gui::UnitInterface& widget, const char* prefix, int total) {
    int count = 0;
    for (int number = 1; number <= total; ++number)
        count += isInputVisible(widget, numberedName(prefix, number)) ? 1 : 0;
    return count;
}

// Changes how many of the numbered inputs the block shows from `applied` to
// `wanted` as one undo step named `description`: only the inputs whose
// "visible" must change are written, so that an unchanged input records no edit.
inline void changeVisibleInputs(plugin::gui::UnitInterface& widget, const char* prefix, int total,
                                int applied, int wanted, const QString& description) {
    widget.beginTransaction(description);
    for (int number = 1; number <= total; ++number) {
        const bool shown = wanted >= number;
        if ((applied >= number) != shown)
            widget.setInputProperty(numberedName(prefix, number).c_str(), "visible",
                                    zeb::core::variant::Variant(shown));
    }
    widget.endTransaction();
}

} // namespace blocks::gui
