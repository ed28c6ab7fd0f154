#include "util/Side.h"

#include <array>
#include <utility>

namespace util {

namespace {

constexpr std::array<std::pair<Side, const char*>, 6> sideTexts{{
    {Left, "left"},
    {Right, "right"},
    {Top, "top"},
    {Bottom, "bottom"},
    {TopLeft, "topLeft"},
    {BottomRight, "bottomRight"},
}};

} // namespace

Side sideFromXmlString(const XmlString& text) {
    for (const auto& [side, name] : sideTexts) {
        if (text == name)
            return side;
    }
    return UndefinedSide;
}

XmlString sideToXmlString(Side side) {
    if (side == UndefinedSide)
        return "UndefinedSide";
    for (const auto& [known, name] : sideTexts) {
        if (side == known)
            return name;
    }
    return "NoSide";
}

} // namespace util
