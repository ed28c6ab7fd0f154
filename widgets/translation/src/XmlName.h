#pragma once

#include "zeb/qt/translation/Manager.h"

#include <QString>

namespace zeb::qt::translation {

// An element or attribute name of a translation file, with the manager's
// namespace prefix when one is set.
inline QString translationXmlName(const char* name) {
    return Manager::singleton().prependXmlNamespace(QString::fromLatin1(name));
}

} // namespace zeb::qt::translation
