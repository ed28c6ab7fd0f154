#include "tolvane/sdf/schematic/BlockGeometry.h"

#include "SceneFixture.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <functional>

namespace {

using namespace schematic_testing;
using namespace tolvane::sdf::model;
using tolvane::sdf::schematic::BlockGeometry;
using tolvane::sdf::schematic::Handle;

// Connectors of a side lie two grid steps apart, centred on the block's middle row.
TEST(BlockGeometry, ConnectorRowsAreCentredTwoGridStepsApart) {
    for (int count = 0; count <= 7; ++count) {
        const QList<double> rows = schematic::connectorRows(count, 6.0);
        ASSERT_EQ(rows.size(), count);
        for (int j = 0; j < count; ++j)
            EXPECT_DOUBLE_EQ(rows[j], (j - (count - 1) / 2.0) * 12.0) << count << " connectors, row " << j;
    }
}

struct BlockCase {
    QSizeF body;
    int inputs;
    int outputs;
    QRectF bounds;
    QList<QPointF> inputPlaces;
    QList<QPointF> outputPlaces;
};

class BlockLayout : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockLayout, BoundsAndConnectorPlaces) {
    const BlockCase& expected = GetParam();
    const BlockGeometry geometry =
        schematic::layOutBlock(expected.body, expected.inputs, expected.outputs, 6.0);
    const double w = expected.body.width();
    const double h = expected.body.height();
    EXPECT_EQ(geometry.body, QRectF(-w / 2, -h / 2, w, h));
    EXPECT_EQ(geometry.topBar, QRectF(-w / 2, -h / 2 - 7, w, 7));
    EXPECT_EQ(geometry.bottomBar, QRectF(-w / 2, h / 2, w, 2));
    EXPECT_EQ(geometry.bounds, expected.bounds);
    EXPECT_EQ(geometry.inputs, expected.inputPlaces);
    EXPECT_EQ(geometry.outputs, expected.outputPlaces);

    // The handles sit in the corners and the middles of the bounds, inside them.
    const QRectF& b = geometry.bounds;
    const std::array<QPointF, 8> corners = {b.topLeft(),
                                            QPointF(-3, b.top()),
                                            QPointF(b.right() - 6, b.top()),
                                            QPointF(b.left(), -3),
                                            QPointF(b.right() - 6, -3),
                                            QPointF(b.left(), b.bottom() - 6),
                                            QPointF(-3, b.bottom() - 6),
                                            QPointF(b.right() - 6, b.bottom() - 6)};
    for (int handle = 0; handle < 8; ++handle) {
        EXPECT_EQ(geometry.handles[handle], QRectF(corners[handle], QSizeF(6, 6))) << handle;
        EXPECT_TRUE(b.contains(geometry.handles[handle])) << handle;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockLayout,
    ::testing::Values(
        // Two inputs, three outputs: the outputs reach below the bars.
        BlockCase{QSizeF(25, 25),
                  2,
                  3,
                  QRectF(QPointF(-31.5, -27.5), QPointF(31.5, 26)),
                  {QPointF(-18.5, -6), QPointF(-18.5, 6)},
                  {QPointF(17.5, -12), QPointF(17.5, 0), QPointF(17.5, 12)}},
        // No connector on a side: no room taken for one.
        BlockCase{QSizeF(25, 25), 0, 0, QRectF(QPointF(-20.5, -27.5), QPointF(20.5, 22.5)), {}, {}},
        BlockCase{QSizeF(20, 10),
                  0,
                  4,
                  QRectF(QPointF(-18, -31), QPointF(29, 32)),
                  {},
                  {QPointF(15, -18), QPointF(15, -6), QPointF(15, 6), QPointF(15, 18)}},
        BlockCase{QSizeF(60, 40),
                  1,
                  1,
                  QRectF(QPointF(-49, -35), QPointF(49, 30)),
                  {QPointF(-36, 0)},
                  {QPointF(35, 0)}}));

// A value box is a whole number of grid steps wide, less one, and wider than its text.
TEST(BlockGeometry, ValueBoxWidths) {
    const std::vector<std::pair<double, int>> cases = {{0, 11},    {10, 11}, {10.9, 11}, {11, 17},
                                                       {16.5, 17}, {17, 23}, {40, 41}};
    for (const auto& [text, width] : cases)
        EXPECT_EQ(schematic::valueBoxWidth(text, 6.0), width) << text;
}

struct ValueBoxCase {
    int side;
    int sideIndex;
    int siblings;
    QSizeF body;
    QPointF offset;
};

class ValueBoxPlace : public ::testing::TestWithParam<ValueBoxCase> {};

TEST_P(ValueBoxPlace, BesideItsConnector) {
    const ValueBoxCase& expected = GetParam();
    EXPECT_EQ(schematic::valueBoxOffset(expected.side, expected.sideIndex, expected.siblings, QSizeF(11, 11),
                                        expected.body, 6.0),
              expected.offset);
}

INSTANTIATE_TEST_SUITE_P(Boxes, ValueBoxPlace,
                         ::testing::Values(ValueBoxCase{2, 0, 3, QSizeF(25, 25), QPointF(32, -12)},
                                           ValueBoxCase{2, 1, 3, QSizeF(25, 25), QPointF(32, 0)},
                                           ValueBoxCase{2, 2, 3, QSizeF(25, 25), QPointF(32, 12)},
                                           ValueBoxCase{1, 0, 2, QSizeF(25, 25), QPointF(-32, -5.5)},
                                           ValueBoxCase{1, 1, 2, QSizeF(25, 25), QPointF(-32, 6.5)},
                                           // An even body counts one unit more.
                                           ValueBoxCase{1, 0, 1, QSizeF(24, 30), QPointF(-32, 0)},
                                           ValueBoxCase{4, 1, 1, QSizeF(25, 25), QPointF(12, -18)},
                                           ValueBoxCase{8, 0, 1, QSizeF(24, 24), QPointF(0, 18)}));

class BlockItems : public SceneTest {};

// The scene's block lays itself out by those formulas, around its picture.
TEST_F(BlockItems, ABlockPlacesItsConnectorsAndValueBoxes) {
    const auto block = addBlock("ZEB GmbH Addition", QPointF(60, 30));
    showScene();
    schematic::ActorItem* item = blockItem(block);
    ASSERT_TRUE(item);
    // The hidden summands take no place.
    QList<schematic::ConnectorItem*> shown;
    for (schematic::ConnectorItem* connector : item->inputs())
        if (connector->isVisible())
            shown.append(connector);
    EXPECT_EQ(shown.size(), 2);
    EXPECT_GT(item->inputs().size(), shown.size());
    const int outputs = static_cast<int>(item->outputs().size());
    ASSERT_EQ(outputs, 1);
    // Without a picture the body is 25 by 25.
    const BlockGeometry expected =
        schematic::layOutBlock(QSizeF(25, 25), static_cast<int>(shown.size()), outputs, 6.0);
    EXPECT_EQ(item->boundingRect(), expected.bounds);
    EXPECT_EQ(item->pos(), QPointF(60, 30));
    for (int j = 0; j < shown.size(); ++j)
        EXPECT_EQ(shown[j]->pos(), expected.inputs[j]) << j;
    EXPECT_EQ(item->outputs()[0]->pos(), expected.outputs[0]);
    EXPECT_EQ(output(block, "sum").data(Position).toPointF(), QPointF(60, 30) + expected.outputs[0]);

    // Value boxes are shown by default, beside their shown connectors.
    qsizetype visibleValues = 0;
    for (const auto* value : item->valueItems())
        if (value->isVisible()) {
            ++visibleValues;
            EXPECT_EQ(value->pos(), item->pos() + value->offset());
        }
    EXPECT_EQ(visibleValues, shown.size() + outputs);
}

// A value box shows its whole text centred in the box: a long value keeps
// its first and last digit.
TEST_F(BlockItems, AValueBoxShowsItsWholeText) {
    const auto block = addBlock("ZEB GmbH Absolute Value");
    showScene();
    const auto values = blockItem(block)->valueItems();
    ASSERT_FALSE(values.isEmpty());
    schematic::ValueItem& value = *values.first();
    const QString text = QStringLiteral("10.90909090909091");
    value.setText(text);
    const QRectF box = value.boundingRect();
    const auto render = [&](const std::function<void(QPainter&)>& paint) {
        QImage image(box.size().toSize() + QSize(2, 2), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(QPointF(1, 1) - box.topLeft());
        paint(painter);
        return image;
    };
    const QImage shown = render([&](QPainter& painter) { value.paint(&painter, nullptr, nullptr); });
    const QImage whole = render([&](QPainter& painter) {
        painter.setPen(Qt::black);
        painter.setBrush(QColor(255, 255, 222));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        QFont font = painter.font();
        font.setPixelSize(9);
        painter.setFont(font);
        painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, text);
    });
    EXPECT_EQ(shown, whole);
}

TEST_F(BlockItems, ASelectedBlockHighlightsItsConnectorsAndRises) {
    const auto block = addBlock("ZEB GmbH Absolute Value");
    showScene();
    schematic::ActorItem* item = blockItem(block);
    const auto* connector = connectorItem(input(block, "in"));
    EXPECT_EQ(connector->fillColor(), QColor(0, 147, 221));
    item->setSelected(true);
    EXPECT_EQ(connector->fillColor(), QColor(253, 216, 137));
    EXPECT_EQ(item->zValue(), 11);
    item->setSelected(false);
    EXPECT_EQ(item->zValue(), 0);
}

TEST_F(BlockItems, ATemporaryBlockIsNoObstacle) {
    const auto first = addBlock("ZEB GmbH Absolute Value", QPointF(0, 0));
    const auto second = addBlock("ZEB GmbH Absolute Value", QPointF(240, 0));
    const auto net = controller->addNet(&output(first, "abs"), &input(second, "in"));
    // The preview of a block dragged in from the library, right in the way.
    const auto preview =
        controller->createActor(typeId("ZEB GmbH Absolute Value"), QPointF(120, 0), QSize(-1, -1),
                                &genericDevice(), variantOf("ZEB GmbH Absolute Value")->getId(), true);
    showScene();
    ASSERT_TRUE(blockItem(preview));
    EXPECT_EQ(lineItem(*net)->polygon().size(), 2) << "straight through the preview";

    controller->removeActorItem(preview);
    addBlock("ZEB GmbH Absolute Value", QPointF(120, 0));
    EXPECT_GT(lineItem(*net)->polygon().size(), 2) << "around a block";
}

} // namespace
