#pragma once

#include "util/XmlString.h"

namespace util {

// The side of a block symbol on which a connector sits; the values are bits.
enum Side {
    UndefinedSide = 0,
    Left = 1,
    Right = 2,
    Top = 4,
    TopLeft = Left | Top,
    Bottom = 8,
    BottomRight = Right | Bottom,
};

// "left", "right", "top", "bottom", "topLeft" or "bottomRight" (exact case);
// any other text gives UndefinedSide.
Side sideFromXmlString(const XmlString& text);
// The text of a side; "UndefinedSide" for 0 and "NoSide" for other values.
XmlString sideToXmlString(Side side);

} // namespace util
