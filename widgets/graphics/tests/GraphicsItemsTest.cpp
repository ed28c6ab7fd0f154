#include "zeb/qt/graphics/PolylineItem.h"
#include "zeb/qt/graphics/SimpleView.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTest>
#include <gtest/gtest.h>

using namespace zeb::qt::graphics;

namespace {

TEST(PolylineItem, DrawsTheOpenLineWithoutFillOrClosingSegment) {
    QGraphicsScene scene;
    auto* item = new PolylineItem(QPolygonF({QPointF(10, 10), QPointF(90, 10), QPointF(90, 90)}));
    scene.addItem(item);
    item->setPen(QPen(Qt::black, 1));
    item->setBrush(Qt::red);
    item->setSelected(true);
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        const QStyleOptionGraphicsItem option;
        item->paint(&painter, &option);
    }
    EXPECT_EQ(image.pixelColor(50, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(90, 50), QColor(Qt::black));
    // The closing segment's middle and the inside stay empty.
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(70, 30), QColor(Qt::white));
    EXPECT_EQ(item->shape(), QGraphicsPolygonItem(item->polygon()).shape());
}

class SimpleViewZoom : public ::testing::Test {
protected:
    SimpleViewZoom() {
        scene.setSceneRect(0, 0, 1000, 1000);
        view.setScene(&scene);
        view.resize(200, 200);
        view.show();
        view.centerOn(500, 500);
    }

    QPointF sceneCentre() const { return view.mapToScene(view.viewport()->rect().center()); }

    QGraphicsScene scene;
    SimpleView view;
};

TEST_F(SimpleViewZoom, TheLeftButtonZoomsInAndCentresOnThePointAtThePointerAfterZooming) {
    const QPoint pressed(150, 60);
    const QPointF before = sceneCentre();
    const QPointF underPointer = view.mapToScene(pressed);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, pressed);
    EXPECT_EQ(view.transform().m11(), 2.0);
    EXPECT_EQ(view.transform().m22(), 2.0);
    // Zooming about the centre halves the pointer's distance from it.
    const QPointF expected = before + (underPointer - before) / 2;
    EXPECT_NEAR(sceneCentre().x(), expected.x(), 1.0);
    EXPECT_NEAR(sceneCentre().y(), expected.y(), 1.0);
}

TEST_F(SimpleViewZoom, TheRightButtonZoomsOutAndOtherButtonsDoNothing) {
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(view.transform().m11(), 0.5);
    QTest::mouseClick(view.viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(view.transform().m11(), 0.5);
}

} // namespace
