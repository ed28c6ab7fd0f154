/*
 * Turns the number, rectangle and corner notations of icon overlays into values; callers check the
 * enclosing characters first, since the rectangle and corner parsers slice and index the text
 * unchecked.
 */
#include "OverlayGeometry.h"

#include <climits>
#include <cstdlib>

namespace tolvane::sdf::overlay {

int decimalPrefix(std::string_view text) {
    // strtol needs a terminated string; the copy also keeps it from reading
    // past the end of the view.
    const std::string terminated(text);
    const long value = std::strtol(terminated.c_str(), nullptr, 10);
    // Where long is wider than int, "3000000000" arrives whole and becomes 2147483647 here;
    // elsewhere strtol has already saturated.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool enclosedIn(std::string_view text, char open, char close) {
    return text.size() >= 2 && text.front() == open && text.back() == close;
}

std::optional<QRect> parseCoordinates(std::string_view text) {
    std::string_view inner = text.substr(1, text.size() - 2);
    int numbers[4];
    for (int index = 0; index < 3; ++index) {
        const std::size_t comma = inner.find(',');
        if (comma == std::string_view::npos)
            return std::nullopt;
        numbers[index] = decimalPrefix(inner.substr(0, comma));
        inner.remove_prefix(comma + 1);
    }
    // Everything after the third comma is read as one number, so "(1,2,3,4,5)" has the height 4.
    // An empty field gives 0.
    numbers[3] = decimalPrefix(inner);
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

std::optional<QRect> cornerDestination(std::string_view text, QSize size, QSize baseSize) {
    int left = 0;
    switch (text[1]) {
    case 'l':
        break;
    case 'r':
        left = baseSize.width() - size.width();
        break;
    default:
        return std::nullopt;
    }
    int top = 0;
    switch (text[2]) {
    case 't':
        break;
    case 'b':
        top = baseSize.height() - size.height();
        break;
    default:
        return std::nullopt;
    }
    // An overlay larger than the base gets a negative offset: 30 wide on 25, at the right, starts
    // at -5.
    return QRect(QPoint(left, top), size);
}

} // namespace tolvane::sdf::overlay
