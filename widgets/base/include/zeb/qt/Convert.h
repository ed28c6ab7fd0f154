#pragma once

#include <QColor>
#include <QStringList>

namespace zeb::core {
class Color;
class StringList;
} // namespace zeb::core

namespace zeb::qt {

// Element by element, as UTF-8.
QStringList convert(const zeb::core::StringList& list);
zeb::core::StringList convert(const QStringList& list);

// The colour's red, green and blue, opaque.
QColor convert(const zeb::core::Color& color);
// The colour's 32-bit ARGB value, alpha included.
zeb::core::Color convert(const QColor& color);

} // namespace zeb::qt
