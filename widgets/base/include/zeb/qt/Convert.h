#pragma once

#include <QStringList>

namespace zeb::core {
class StringList;
}

namespace zeb::qt {

// Element by element, as UTF-8.
QStringList convert(const zeb::core::StringList& list);
zeb::core::StringList convert(const QStringList& list);

} // namespace zeb::qt
