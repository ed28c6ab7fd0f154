#pragma once

#include <QString>

namespace util {

// Names are one line: every name a person enters (a step, block, variable or
// subprogram name, typed, pasted or dropped) passes this rule. A line end
// (CR LF counts as one), a tab, any other control character and the line and
// paragraph separators become a blank; the rest stays as it is.
QString oneLineName(const QString& text);

} // namespace util
