#include "zeb/qt/Convert.h"

#include <zeb/core/Color.h>
#include <zeb/core/StringList.h>

namespace zeb::qt {

QStringList convert(const zeb::core::StringList& list) {
    QStringList result;
    result.reserve(static_cast<qsizetype>(list.size()));
    for (const std::string& text : list)
        result << QString::fromStdString(text);
    return result;
}

zeb::core::StringList convert(const QStringList& list) {
    zeb::core::StringList result;
    result.reserve(static_cast<std::size_t>(list.size()));
    for (const QString& text : list)
        result.push_back(text.toStdString());
    return result;
}

QColor convert(const zeb::core::Color& color) {
    return QColor::fromRgb(color.value() & 0x00FFFFFFu);
}

zeb::core::Color convert(const QColor& color) {
    return zeb::core::Color(color.rgba());
}

} // namespace zeb::qt
