/*
 * Fits a text into an item by shortening it and measuring the laid-out document again after each
 * cut, and logs refused values.
 */
#include "ElidedText.h"

#include "orvoutil/Log.h"

#include <QGraphicsTextItem>
#include <QTextDocument>
#include <algorithm>

namespace tolvane::graphics {

void showElided(QGraphicsTextItem& item, const QString& text, double maximumWidth) {
    // Lifts a width set by an earlier call, so that idealWidth() measures the text unwrapped.
    item.setTextWidth(-1);
    item.setPlainText(text);
    if (maximumWidth < 0)
        return;
    static const QString ellipsis = QStringLiteral("...");
    QString cut = text + ellipsis;
    while (item.document()->idealWidth() > maximumWidth - 4 && cut.size() > ellipsis.size()) {
        // Takes off the ellipsis and one character more: "abc..." becomes "ab...".
        cut.chop(ellipsis.size() + 1);
        cut += ellipsis;
        item.setPlainText(cut);
    }
    item.setTextWidth(std::min(item.document()->idealWidth(), maximumWidth));
}

void logNotAcceptable(const QString& text) {
    orvoutil::Log::singleton() << "The value \"" << text.toStdString() << "\" is not acceptable." << '\n';
}

} // namespace tolvane::graphics
