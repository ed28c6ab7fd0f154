#pragma once

#include <QString>

namespace zeb::qt {

// The text as an action, a menu entry or a tab shows it literally: each "&"
// doubled, so that no character of a name, a file path or a condition the
// user wrote becomes a mnemonic. For texts made from user text only; texts
// with mnemonics of their own are translated, not escaped.
QString literalActionText(const QString& text);

} // namespace zeb::qt
