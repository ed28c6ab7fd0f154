// Routes a small control loop of ten blocks and fifteen lines and draws it
// into screenshots/routing/control_loop.png of the build tree, for a person to
// look at.

#include "Blocks.h"
#include "RouteChecks.h"
#include "testing/BuildTree.h"
#include "tolvane/routing/Router.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace routing_testing;
using tolvane::routing::ConnectorId;
using tolvane::routing::Router;
using tolvane::routing::Settings;

// Blocks are given as positions in loopBlocks(), ports as positions in that block's outputs and
// inputs: {3, 1, 9, 0} runs from the second output of block 3 to the first input of block 9. The
// lookups are unchecked, so the indices must exist.
struct Line {
    std::size_t from;
    std::size_t output;
    std::size_t to;
    std::size_t input;
};

// Built on the first call and kept until the program ends, so the reference stays valid.
// kLoopLines refers to blocks by position; add new ones at the end.
const std::vector<Block>& loopBlocks() {
    static const std::vector<Block> blocks{
        makeBlock(0, 0, 0, 1),     makeBlock(0, 80, 0, 1),    makeBlock(100, 20, 3, 1),
        makeBlock(200, 20, 1, 2),  makeBlock(300, 20, 2, 1),  makeBlock(420, 20, 1, 2),
        makeBlock(300, 120, 2, 1), makeBlock(540, -40, 3, 0), makeBlock(540, 100, 2, 0),
        makeBlock(200, -60, 1, 1),
    };
    return blocks;
}

// Each input is fed once, while an output may feed several. Blocks 2, 3, 4, 5 and 6 close the
// loop, by way of {6, 0, 2, 2}.
const std::vector<Line> kLoopLines{
    {0, 0, 2, 0}, {1, 0, 2, 1}, {2, 0, 3, 0}, {3, 0, 4, 0}, {3, 1, 9, 0},
    {9, 0, 4, 1}, {4, 0, 5, 0}, {5, 0, 7, 0}, {5, 1, 6, 0}, {6, 0, 2, 2},
    {5, 1, 8, 0}, {0, 0, 7, 1}, {9, 0, 7, 2}, {2, 0, 8, 1}, {1, 0, 6, 1},
};

// Has to return void, because ASSERT_TRUE leaves the function with a plain return.
void drawScene(const std::vector<Block>& blocks, const std::vector<Route>& routes,
               const std::filesystem::path& file) {
    constexpr double scale = 2.0;
    // In scene coordinates: 660 by 290 at scale 2 gives 1320 by 580 pixels. The area is fixed, so
    // a block or line beyond it is cut off.
    const QRectF area(-60, -110, 660, 290);
    QImage image((area.size() * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The translation set last applies to points first: (0, 0) moves to (60, 110) and is then
    // scaled to (120, 220). Swapped, the shift would count in pixels and be half as large.
    painter.scale(scale, scale);
    painter.translate(-area.topLeft());
    const auto rect = [](const Rect& r) {
        return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
    };
    for (const Block& block : blocks) {
        // A pen of width 0 stays one pixel wide at any scale.
        painter.setPen(QPen(QColor(200, 200, 200), 0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect(grown(block.obstacle, Settings{}.shapeBuffer)));
        painter.setPen(QColor(107, 133, 220));
        painter.setBrush(QColor(198, 214, 239));
        painter.drawRect(rect(block.body));
        for (const auto* side : {&block.inputs, &block.outputs}) {
            for (const Point& p : *side)
                painter.drawRect(QRectF(p.x - 3, p.y - 3, 6, 6));
        }
    }
    painter.setBrush(Qt::NoBrush);
    for (const Route& route : routes) {
        QPolygonF polyline;
        for (const Point& p : route)
            polyline << QPointF(p.x, p.y);
        // Drawn after the blocks and half transparent, so a stretch that several lines share shows
        // darker.
        painter.setPen(QPen(QColor(2, 15, 128, 160), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawPolyline(polyline);
    }
    painter.end();
    // QImage::save does not create missing directories.
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
}

TEST(ScenePictureTest, AControlLoopIsRoutedSoundlyAndDrawn) {
    const auto& blocks = loopBlocks();
    Router router;
    std::vector<Rect> obstacles;
    for (const Block& block : blocks) {
        router.addShape(block.obstacle);
        obstacles.push_back(grown(block.obstacle, Settings{}.shapeBuffer));
    }
    std::vector<ConnectorId> ids;
    for (const Line& line : kLoopLines)
        ids.push_back(router.addConnector(blocks[line.from].outputs[line.output],
                                          blocks[line.to].inputs[line.input], nullptr));
    router.processTransaction();
    std::vector<Route> routes;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        routes.push_back(router.route(ids[i]));
        const Line& line = kLoopLines[i];
        // EXPECT rather than ASSERT, so the picture is drawn even when a route is at fault, which
        // is when it helps most.
        EXPECT_EQ(routeFault(routes.back(), blocks[line.from].outputs[line.output],
                             blocks[line.to].inputs[line.input], obstacles),
                  "")
            << i << ": " << describe(routes.back());
    }
    drawScene(blocks, routes,
              testing_support::binDir().parent_path() / "screenshots" / "routing" / "control_loop.png");
}

} // namespace
