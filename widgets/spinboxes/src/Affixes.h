#pragma once

#include <QString>

namespace zeb::qt::gui::widgets::detail {

// A spin box's text without its prefix and suffix (each compared
// case-sensitively, removed only where it stands).
inline QString withoutAffixes(QString text, const QString& prefix, const QString& suffix) {
    if (!prefix.isEmpty() && text.startsWith(prefix)) {
        text.remove(0, prefix.size());
    }
    if (!suffix.isEmpty() && text.endsWith(suffix)) {
        text.chop(suffix.size());
    }
    return text;
}

} // namespace zeb::qt::gui::widgets::detail
