#include "zeb/qt/ActionText.h"

namespace zeb::qt {

QString literalActionText(const QString& text) {
    return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace zeb::qt
