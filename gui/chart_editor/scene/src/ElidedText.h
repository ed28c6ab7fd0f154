#pragma once

#include <QString>

class QGraphicsTextItem;

namespace tolvane::graphics {

// Shows `text` in the item; with a maximum width that is not negative, cuts
// it character by character, ending in "...", until it fits into that width
// less 4 (or nothing but "..." is left), and narrows the item to it.
void showElided(QGraphicsTextItem& item, const QString& text, double maximumWidth);

// The log line for a refused text.
void logNotAcceptable(const QString& text);

} // namespace tolvane::graphics
