#include "blocks/display/Raster.h"

#include <cmath>
#include <cstdlib>

namespace blocks::display {

namespace {

// The display's arithmetic is 8-bit: these wrap a sum modulo 256.
std::int8_t s8(int value) {
    return static_cast<std::int8_t>(value);
}
std::uint8_t u8(int value) {
    return static_cast<std::uint8_t>(value);
}

// Sets the bits of `mask` (colour true) or clears them.
void apply(std::uint8_t& byte, std::uint8_t mask, bool colour) {
    byte = colour ? static_cast<std::uint8_t>(byte | mask) : static_cast<std::uint8_t>(byte & ~mask);
}

void applyToRange(Frame frame, int page, int left, int right, std::uint8_t mask, bool colour) {
    for (int column = left; column <= right; ++column)
        apply(byteAt(frame, page, column), mask, colour);
}

void applyToSides(Frame frame, int page, int left, int right, std::uint8_t mask, bool colour) {
    apply(byteAt(frame, page, left), mask, colour);
    apply(byteAt(frame, page, right), mask, colour);
}

// The bits `first` to `last` of a byte.
std::uint8_t bits(int first, int last) {
    return static_cast<std::uint8_t>((0xFF << first) & (0xFF >> (7 - last)));
}

std::uint8_t bit(int index) {
    return static_cast<std::uint8_t>(1 << index);
}

} // namespace

void setPixel(std::uint8_t x, std::uint8_t y, bool colour, Frame frame) {
    if (x >= displayWidth || y >= displayHeight)
        return;
    apply(byteAt(frame, y / 8, x), bit(y % 8), colour);
}

void drawLine(std::int8_t x0, std::int8_t y0, std::int8_t x1, std::int8_t y1, bool colour, Frame frame) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = 2 * (dx + dy);
    for (;;) {
        if ((sx < 0 && x0 < 0) || (sy < 0 && y0 < 0) || (sx > 0 && x0 > displayWidth - 1) ||
            (sy > 0 && y0 > displayHeight - 1))
            return;
        setPixel(u8(x0), u8(y0), colour, frame);
        if (x0 == x1 && y0 == y1)
            return;
        const int before = error;
        if (before > dy) {
            x0 = s8(x0 + sx);
            error += 2 * dy;
        }
        if (before < dx) {
            error += 2 * dx;
            y0 = s8(y0 + sy);
        }
    }
}

void drawRect(std::int8_t leftEdge, std::int8_t topEdge, std::uint8_t widthInPixels,
              std::uint8_t heightInPixels, bool colour, bool fill, Frame frame) {
    int left = leftEdge;
    int top = topEdge;
    int width = widthInPixels;
    int height = heightInPixels;
    if (width == 0 || height == 0 || left >= displayWidth || top >= displayHeight)
        return;
    if (left < 0) {
        if (left + width <= 0)
            return;
        width += left;
        left = 0;
    }
    if (top < 0) {
        if (-top >= height)
            return;
        height += top;
        top = 0;
    }
    if (left + width >= displayWidth)
        width = displayWidth - left;
    if (top + height >= displayHeight)
        height = displayHeight - top;
    const int right = left + width - 1;
    int page = top / 8;
    const int firstBit = top % 8;

    // The page of the top edge, unless a filled rectangle covers it whole.
    if (!fill || firstBit != 0) {
        const bool endsHere = firstBit + height - 1 < 8;
        const int lastBit = endsHere ? firstBit + height - 1 : 7;
        const std::uint8_t span = bits(firstBit, lastBit);
        if (fill) {
            applyToRange(frame, page, left, right, span, colour);
        } else {
            applyToSides(frame, page, left, right, span, colour);
            const std::uint8_t edges =
                static_cast<std::uint8_t>(bit(firstBit) | (endsHere ? bit(lastBit) : 0));
            applyToRange(frame, page, left, right, edges, colour);
        }
        if (endsHere)
            return;
        height -= 8 - firstBit;
        ++page;
    }

    // Whole pages; an outline leaves its last whole page to the bottom edge below.
    int wholePages = height / 8;
    if (!fill && height % 8 == 0)
        --wholePages;
    for (int count = 0; count < wholePages; ++count) {
        if (fill)
            applyToRange(frame, page, left, right, 0xFF, colour);
        else
            applyToSides(frame, page, left, right, 0xFF, colour);
        height -= 8;
        ++page;
    }

    // The page of the bottom edge.
    if (height > 0) {
        const std::uint8_t span = bits(0, height - 1);
        if (fill) {
            applyToRange(frame, page, left, right, span, colour);
        } else {
            applyToSides(frame, page, left, right, span, colour);
            applyToRange(frame, page, left, right, bit(height - 1), colour);
        }
    }
}

bool arcContains(Offset point, Offset start, Offset end) {
    const int px = point.x, py = point.y, ax = start.x, ay = start.y, bx = end.x, by = end.y;
    if (ax == 0 && ay == 0)
        return true;
    if (ax == bx && ay == by)
        return px == ax && py == ay;
    if (ax >= 0 && bx >= 0) {
        if (by > ay)
            return px >= 0 && ay <= py && py <= by;
        return px < 0 || py >= ay || py <= by;
    }
    if (ax >= 0)
        return px >= 0 ? py >= ay : py >= by;
    if (bx >= 0)
        return px >= 0 ? py <= by : py <= ay;
    if (by < ay)
        return px < 0 && by <= py && py <= ay;
    return px >= 0 || py <= ay || py >= by;
}

void drawCircle(std::int8_t x, std::int8_t y, std::int8_t radius, Offset start, Offset end, bool fill,
                bool colour, Frame frame) {
    const int r = radius;
    // A point whose vertical offset is the larger one is tested with its
    // coordinates exchanged against the arc with exchanged coordinates and ends.
    const Offset mirroredStart{end.y, end.x};
    const Offset mirroredEnd{start.y, start.x};
    auto plot = [&](int dx, int dy, bool onArc) {
        if (onArc)
            setPixel(u8(x + dx), u8(y + dy), colour, frame);
    };

    int f = 1 - r;
    int ddy = -2 * r;
    int ddx = 0;
    int u = 0;
    int v = r;
    int last = 0;
    if (!fill) {
        plot(r, 0, arcContains({s8(r), 0}, start, end));
        plot(0, r, arcContains({s8(r), 0}, mirroredStart, mirroredEnd));
        plot(-r, 0, arcContains({s8(-r), 0}, start, end));
        plot(0, -r, arcContains({s8(-r), 0}, mirroredStart, mirroredEnd));
    }
    while (u < v) {
        if (f >= 0) {
            --v;
            ddy += 2;
            f += ddy;
        }
        ++u;
        ddx += 2;
        f += ddx + 1;
        if (fill) {
            if (f < 0)
                continue;
            if (last == 0) {
                drawRect(s8(x - v), s8(y - u), u8(2 * v + 1), u8(2 * u + 1), colour, true, frame);
            } else {
                drawRect(s8(x - v), s8(y + last + 1), u8(2 * v + 1), u8(u - last), colour, true, frame);
                drawRect(s8(x - v), s8(y - u), u8(2 * v + 1), u8(u - last), colour, true, frame);
            }
            drawLine(s8(x - u), s8(y - v), s8(x + u), s8(y - v), colour, frame);
            drawLine(s8(x - u), s8(y + v), s8(x + u), s8(y + v), colour, frame);
            last = u;
        } else {
            plot(u, v, arcContains({s8(v), s8(u)}, mirroredStart, mirroredEnd));
            plot(-u, v, arcContains({s8(v), s8(-u)}, mirroredStart, mirroredEnd));
            plot(u, -v, arcContains({s8(-v), s8(u)}, mirroredStart, mirroredEnd));
            plot(-u, -v, arcContains({s8(-v), s8(-u)}, mirroredStart, mirroredEnd));
            plot(v, u, arcContains({s8(v), s8(u)}, start, end));
            plot(-v, u, arcContains({s8(-v), s8(u)}, start, end));
            plot(v, -u, arcContains({s8(v), s8(-u)}, start, end));
            plot(-v, -u, arcContains({s8(-v), s8(-u)}, start, end));
        }
    }
}

float roundHalfAway(float value) {
    float integral = 0.0f;
    const float fraction = std::modf(value, &integral);
    const bool awayFromZero = std::fabs(fraction) >= 0.5f;
    if (value >= 0.0f)
        return awayFromZero ? std::ceil(value) : std::floor(value);
    return awayFromZero ? std::floor(value) : std::ceil(value);
}

float wrapAngle(float angle) {
    constexpr float twoPi = 6.2831855f;
    // Whole numbers kept as doubles, so that no angle overflows an integer.
    const double halfTurns = std::trunc(static_cast<double>(angle) / 3.1415927410125732);
    const double turns = halfTurns > 0 ? std::ceil(halfTurns / 2) : std::floor(halfTurns / 2);
    float wrapped = angle - twoPi * static_cast<float>(turns);
    if (wrapped < 0.0f)
        wrapped += twoPi;
    return wrapped;
}

namespace {

// One coordinate of a segment's end point. An angle that is no number puts the
// end point on the centre, where the outline test reads it as the whole circle.
std::int8_t endCoordinate(std::uint8_t radius, float unit) {
    const float product = static_cast<float>(static_cast<double>(radius) * static_cast<double>(unit));
    if (!std::isfinite(product))
        return 0;
    return s8(static_cast<int>(roundHalfAway(product)));
}

} // namespace

Offset segmentEnd(float degrees, std::uint8_t radius) {
    const float angle =
        wrapAngle(static_cast<float>(static_cast<double>(degrees) * 3.1415927410125732 / 180));
    return {endCoordinate(radius, std::cos(angle)), endCoordinate(radius, std::sin(angle))};
}

} // namespace blocks::display
