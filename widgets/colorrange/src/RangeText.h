#pragma once

// The clipboard text of a colour range: "(h0 h1 s0 s1 v0 v1)".

#include "zeb/core/Containers.h"

#include <QString>

namespace zeb::qt::colorrangefinder {

QString rangeText(const zeb::core::IntVector& range);

// The integers of a text that begins, after white space, with "(": read one
// after another, separated by white space, until a ")", the end of the text
// or anything that is not a decimal integer (which adds nothing). Empty when
// the text does not begin so.
zeb::core::IntVector readRangeText(const QString& text);

} // namespace zeb::qt::colorrangefinder
