#pragma once

#include "tolvane/routing/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tolvane::routing {

struct Settings {
    // Free space kept around every obstacle.
    double shapeBuffer = 4.0;
    // The spacing that overlapping parallel segments of different connectors are spread to.
    double idealNudging = 12.0;
    // Added to a route for every run it shares with another connector's route.
    double sharedPathPenalty = 20.0;
    // Added for every segment that runs away from the target.
    double reverseDirectionPenalty = 1.0;
    // Added for every bend.
    double bendPenalty = 10.0;
};

enum class ShapeId : std::uint32_t {};
enum class ConnectorId : std::uint32_t {};

// Routes connectors orthogonally around rectangular obstacles. A connector
// leaves its source moving right and enters its target moving right (from the
// left); either end may lie inside an obstacle, its own block, which the route
// then crosses on a straight run. Changes are queued: routes are computed only
// by processTransaction, which re-routes the connectors the changes may affect
// and then calls back every connector whose route changed.
class Router {
public:
    using RouteChanged = std::function<void(const Route&)>;

    explicit Router(const Settings& settings = {});
    ~Router();
    Router(const Router&) = delete;
    Router& operator=(const Router&) = delete;

    ShapeId addShape(const Rect& bounds);
    void moveShape(ShapeId shape, const Rect& bounds);
    void removeShape(ShapeId shape);

    // routeChanged is called from processTransaction, after every route of the
    // transaction is known; it may read routes and queue further changes.
    ConnectorId addConnector(Point source, Point target, RouteChanged routeChanged);
    void setEnds(ConnectorId connector, Point source, Point target);
    void removeConnector(ConnectorId connector);
    // The route of the last transaction; empty before the first one.
    const Route& route(ConnectorId connector) const;

    // Returns whether there were queued changes to process.
    bool processTransaction();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace tolvane::routing
