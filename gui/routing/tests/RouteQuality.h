#pragma once

// What a person reading a routed scene sees go wrong: a line running through
// a block, and two nets drawn on one line although one of the two segments
// could be moved aside: it is not a line's first or last segment, which stay
// at the height of their connectors, and the channel between the obstacles
// along all of it is wide enough to hold the two apart. The routing tests and
// the routing benchmark count both.

#include "RouteChecks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace routing_testing {

struct RoutedLine {
    Route route;
    // Lines of one net share their source and may share their way.
    int net;
};

// Segments that run through a block's rectangle; the straight runs out of
// the source's own block and into the target's do not count.
inline int segmentsInBlocks(const std::vector<RoutedLine>& lines, const std::vector<Rect>& blocks) {
    int count = 0;
    for (const RoutedLine& line : lines) {
        const Route& route = line.route;
        for (std::size_t i = 0; i + 1 < route.size(); ++i) {
            const bool first = i == 0, last = i + 2 == route.size();
            for (const Rect& block : blocks) {
                const bool ownBlock = (first && strictlyInside(route.front(), block)) ||
                                      (last && strictlyInside(route.back(), block));
                if (!ownBlock && crossesInterior(route[i], route[i + 1], block))
                    ++count;
            }
        }
    }
    return count;
}

namespace quality_detail {

struct Piece {
    bool vertical;
    double position; // across
    double low;      // along
    double high;
    int net;
    // Not a first or last segment, which its connector holds in place.
    bool movable;
};

inline std::vector<Piece> piecesOf(const std::vector<RoutedLine>& lines) {
    std::vector<Piece> pieces;
    for (const RoutedLine& line : lines) {
        for (std::size_t i = 0; i + 1 < line.route.size(); ++i) {
            const Point& a = line.route[i];
            const Point& b = line.route[i + 1];
            const bool vertical = a.x == b.x;
            pieces.push_back({vertical, vertical ? a.x : a.y,
                              vertical ? std::min(a.y, b.y) : std::min(a.x, b.x),
                              vertical ? std::max(a.y, b.y) : std::max(a.x, b.x), line.net,
                              i > 0 && i + 2 < line.route.size()});
        }
    }
    std::sort(pieces.begin(), pieces.end(), [](const Piece& p, const Piece& q) {
        return std::tie(p.vertical, p.position, p.low) < std::tie(q.vertical, q.position, q.low);
    });
    return pieces;
}

// The width of the free channel around the segment: from the nearest
// obstacle beside it on one side to the nearest on the other; 0 when an
// obstacle holds it.
inline double channelWidth(const Piece& piece, const std::vector<Rect>& obstacles) {
    const bool vertical = piece.vertical;
    const double position = piece.position, low = piece.low, high = piece.high;
    double below = -std::numeric_limits<double>::infinity();
    double above = std::numeric_limits<double>::infinity();
    for (const Rect& r : obstacles) {
        const double alongLow = vertical ? r.top : r.left, alongHigh = vertical ? r.bottom : r.right;
        const double acrossLow = vertical ? r.left : r.top, acrossHigh = vertical ? r.right : r.bottom;
        if (alongHigh <= low || alongLow >= high)
            continue;
        if (acrossHigh <= position)
            below = std::max(below, acrossHigh);
        else if (acrossLow >= position)
            above = std::min(above, acrossLow);
        else
            return 0.0;
    }
    return above - below;
}

} // namespace quality_detail

// Pairs of segments of different nets that lie on one line and overlap, of
// which one could move aside in a channel at least `room` wide.
inline int avoidableOverlaps(const std::vector<RoutedLine>& lines, const std::vector<Rect>& obstacles,
                             double room) {
    constexpr double kLeast = 0.5; // overlaps shorter than this are where lines cross or meet
    const auto pieces = quality_detail::piecesOf(lines);
    int count = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto& p = pieces[i];
        for (std::size_t j = i + 1; j < pieces.size() && pieces[j].vertical == p.vertical &&
                                    pieces[j].position == p.position && pieces[j].low < p.high;
             ++j) {
            const auto& q = pieces[j];
            if (p.net == q.net || std::min(p.high, q.high) - q.low < kLeast)
                continue;
            const auto roomFor = [&](const quality_detail::Piece& piece) {
                return piece.movable && quality_detail::channelWidth(piece, obstacles) >= room;
            };
            if (roomFor(p) || roomFor(q))
                ++count;
        }
    }
    return count;
}

} // namespace routing_testing
