#include "zeb/qt/Convert.h"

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

} // namespace zeb::qt
