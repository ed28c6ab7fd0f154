
/*
 * Drives the schematic view with real window sizes and with mouse, wheel and drag events sent to
 * its viewport, and checks the scale, the scroll position and the blocks that result. Fitting is
 * tested both on request and as the automatic first fit, which follows the window size until the
 * user zooms. The zoom and pan tests note which scene point lies under a pixel beforehand and look
 * for it again afterwards. The drop tests send enter, move and drop events that share one payload,
 * and check that a refused drag leaves neither a preview nor a scene that has stopped routing
 * nets.
 */
#include "SceneFixture.h"
#include "tolvane/Actions.h"
#include "tolvane/componentlibrary/DragActorDescriptor.h"

#include <QApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QUndoStack>
#include <QWheelEvent>

namespace {

using namespace schematic_testing;
using namespace tolvane::sdf::model;
using tolvane::componentlibrary::DragActorDescriptor;

// The view's margin around a fitted drawing, in pixels, and the least
// scale of its first fit, one zoom-out step.
constexpr int fitMargin = 6;
// A zoom step is a factor of 1.25, so one step out from full size gives 1 / 1.25 = 0.8.
constexpr double legibleScale = 0.8;

// Tests that use the wide drawing wait for the window to be exposed themselves, since the first
// fit needs the viewport size that comes with showing.
class Views : public ViewedSceneTest {
protected:
    // Two blocks far apart, in a view made before it has its size.
    void showWideDrawingIn(QSize size) {
        addBlock("ZEB GmbH Absolute Value", QPointF(0, 0));
        addBlock("ZEB GmbH Absolute Value", QPointF(780, 300));
        showScene();
        view = std::make_unique<schematic::View>(scene.get(), nullptr);
        view->resize(size);
        view->show();
    }
};

TEST_F(Views, FitNeverEnlargesAndShrinksAWideDrawing) {
    addBlock("ZEB GmbH Absolute Value", QPointF(0, 0));
    open();
    view->fit();
    EXPECT_DOUBLE_EQ(scaleOf(), 1.0);
    // The drawing's edges, value boxes and names, lie between whole pixels.
    EXPECT_LE(QLineF(view->mapFromScene(scene->itemsBoundingRect().center()), QPointF(200, 150)).length(),
              1.0);

    // With its boxes and names about twice as wide as the view, clear of
    // the view's edges by a few pixels.
    addBlock("ZEB GmbH Absolute Value", QPointF(640, 0));
    view->fit();
    // The fraction of the width is cut off, as the expected scale counts whole scene units. The
    // 400 pixels less two margins of 6 leave 388, so a scale near 0.5 means a drawing about 776
    // units wide.
    const double width = static_cast<int>(scene->itemsBoundingRect().width());
    EXPECT_NEAR(scaleOf(), (400.0 - 2 * fitMargin) / width, 1e-6);
    EXPECT_NEAR(scaleOf(), 0.5, 0.05);
    const QRectF shown = view->mapFromScene(scene->itemsBoundingRect()).boundingRect();
    // Mapping to the view rounds to whole pixels, so the margin of 6 is checked with one pixel of
    // slack: the drawing must lie between x 5 and 395.
    EXPECT_TRUE(QRectF(0, 0, 400, 300).adjusted(fitMargin - 1, 0, 1 - fitMargin, 0).contains(shown))
        << shown.x() << " to " << shown.right();
}

// Made before it has its size, the view fits the drawing when first shown:
// into the viewport, which frame and scroll bars leave over, clear of its edges.
TEST_F(Views, FirstShownTheViewFitsTheDrawingIntoItsViewport) {
    showWideDrawingIn(QSize(900, 500));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    const QRectF drawing = scene->itemsBoundingRect();
    const QSize room = view->viewport()->size();
    ASSERT_LT(room.width(), 900);
    EXPECT_NEAR(scaleOf(), (room.width() - 2 * fitMargin) / std::floor(drawing.width()), 1e-6);
    // The width formula above holds only while the fit is not stopped at the legible scale, so the
    // drawing must be small enough for this window.
    ASSERT_GE(scaleOf(), legibleScale);
    const QRectF shown = view->mapFromScene(drawing).boundingRect();
    EXPECT_TRUE(QRectF(view->viewport()->rect())
                    .adjusted(fitMargin - 1, fitMargin - 1, 1 - fitMargin, 1 - fitMargin)
                    .contains(shown))
        << shown.x() << ", " << shown.y() << " " << shown.width() << " by " << shown.height();
}

// A drawing that would fit only with texts too small to read opens at a
// legible scale with its top left in sight, the rest a scroll away.
TEST_F(Views, FirstShownALargeDrawingStaysLegibleFromItsTopLeft) {
    // The block origins alone are 780 units apart, so a full fit would need a scale below 388 /
    // 780, about 0.5. The first fit stops at 0.8 instead, where the drawing is over 624 pixels
    // wide and has to scroll.
    showWideDrawingIn(QSize(400, 300));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    EXPECT_DOUBLE_EQ(scaleOf(), legibleScale);
    const QPointF corner = view->mapFromScene(scene->itemsBoundingRect().topLeft());
    EXPECT_NEAR(corner.x(), fitMargin, 1.0);
    EXPECT_NEAR(corner.y(), fitMargin, 1.0);
    EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    // The lower limit binds the automatic first fit only; a fit on request may go below it.
    view->fit();
    EXPECT_LT(scaleOf(), legibleScale) << "asked for, the fit shows all of it";
}

// The main window's docks settle after the tab is first shown: the first fit
// follows the viewport until the user zooms.
TEST_F(Views, TheFirstFitFollowsTheSizeUntilTheUserZooms) {
    // The three sizes take the first fit through its cases: at 1100 pixels the scale is held at 1,
    // at 900 the width decides, and at 400 the legible scale is the floor.
    showWideDrawingIn(QSize(1100, 600));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    const double drawingWidth = std::floor(scene->itemsBoundingRect().width());
    const double firstScale = scaleOf();
    EXPECT_DOUBLE_EQ(firstScale, 1.0);

    view->resize(900, 500);
    QApplication::processEvents();
    EXPECT_LT(scaleOf(), firstScale);
    EXPECT_NEAR(scaleOf(), (view->viewport()->width() - 2 * fitMargin) / drawingWidth, 1e-6);

    view->resize(400, 300);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(scaleOf(), legibleScale) << "never too small to read";

    const QPoint pointer(120, 80);
    // An angle delta of 120 is one notch of a common mouse wheel. The event is sent straight to
    // the viewport and handled before the call returns.
    QWheelEvent wheel(QPointF(pointer), view->viewport()->mapToGlobal(QPointF(pointer)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    const double zoomed = scaleOf();
    // The notch took the scale from 0.8 to about 1. A view that still followed its size would drop
    // back to 0.8 here, since 500 pixels are too few for the whole drawing.
    view->resize(500, 350);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(scaleOf(), zoomed) << "a resize keeps the user's zoom";
}

TEST_F(Views, TheMagnifierZoomsToTheDraggedRectangle) {
    addBlock("ZEB GmbH Absolute Value", QPointF(0, 0));
    open();
    tolvane::Actions::singleton().magnifier.setChecked(true);
    const QPointF middle = sceneAt(QPoint(200, 150));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(300, 200));
    // The drag of 200 by 100 pixels counts as 199 by 99. The width allows 400 / 199, about 2.01,
    // and the height 300 / 99, about 3.03; the smaller factor wins, so that the whole rectangle
    // stays in sight.
    EXPECT_NEAR(scaleOf(), std::min(400.0 / 199.0, 300.0 / 99.0), 1e-9);
    EXPECT_LT(QLineF(view->mapFromScene(middle), QPointF(200, 150)).length(), 1.5);
}

// A release point for a press at (150, 150), and whether the pair counts as a click.
struct ClickCase {
    QPoint release;
    bool click;
};

class MagnifierClicks : public Views, public ::testing::WithParamInterface<ClickCase> {};

// Ten pixels of drag still count as a click, which zooms a step about its middle.
TEST_P(MagnifierClicks, SmallDragsAreClicks) {
    open();
    tolvane::Actions::singleton().magnifier.setChecked(true);
    const QPoint press(150, 150);
    // Whole-number division cuts off the half: a release at x 161 gives (150 + 161) / 2 = 155.
    const QPoint middle((press.x() + GetParam().release.x()) / 2, (press.y() + GetParam().release.y()) / 2);
    const QPointF under = sceneAt(middle);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, press);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, GetParam().release);
    if (GetParam().click) {
        EXPECT_DOUBLE_EQ(scaleOf(), 1.25);
        // The view maps to whole pixels, so this bound asks for the very same pixel.
        EXPECT_LT(QLineF(view->mapFromScene(under), middle).length(), 1e-6);
    } else {
        EXPECT_NE(scaleOf(), 1.25);
    }
}

// The cases pin the limit of a click: 11 pixels to the right and 10 down still count, 11 to the
// left no longer do.
INSTANTIATE_TEST_SUITE_P(Views, MagnifierClicks,
                         ::testing::Values(ClickCase{QPoint(161, 150), true},
                                           ClickCase{QPoint(139, 150), false},
                                           ClickCase{QPoint(150, 160), true}));

TEST_F(Views, TheMiddleButtonPansEvenOverItems) {
    addBlock("ZEB GmbH Absolute Value", QPointF(0, 0));
    open();
    const QPoint onBlock = view->mapFromScene(QPointF(0, 0));
    const QPointF before = sceneAt(onBlock);
    // The button that caused the event is the middle one throughout, while the set of buttons held
    // down is empty on release, when it is already up.
    const auto send = [&](QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)), Qt::MiddleButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    };
    send(QEvent::MouseButtonPress, onBlock, Qt::MiddleButton);
    send(QEvent::MouseMove, onBlock + QPoint(30, 20), Qt::MiddleButton);
    send(QEvent::MouseButtonRelease, onBlock + QPoint(30, 20), Qt::NoButton);
    EXPECT_EQ(sceneAt(onBlock + QPoint(30, 20)), before) << "the drawing follows the pointer";
    // The press landed on the block, yet panning must not select it.
    EXPECT_FALSE(blockItem(controller->actorItems().first())->isSelected());
}

TEST_F(Views, TheWheelZoomsAboutThePointer) {
    open();
    const QPoint pointer(120, 80);
    const QPointF under = sceneAt(pointer);
    QWheelEvent wheel(QPointF(pointer), view->viewport()->mapToGlobal(QPointF(pointer)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_DOUBLE_EQ(scaleOf(), 1.25);
    EXPECT_LT(QLineF(view->mapFromScene(under), pointer).length(), 1e-6);
}

class Drops : public Views {
protected:
    // The caller owns the result. The payload carries the library handle the drag comes from and
    // the ids of the block type and its variant; the handle is a parameter so that a test can pose
    // as another library.
    QMimeData* payload(qint32 handle) {
        auto* data = new QMimeData;
        const auto variant = variantOf("ZEB GmbH Absolute Value");
        data->setData(DragActorDescriptor::mimeType,
                      DragActorDescriptor{handle,
                                          static_cast<qint32>(typeId("ZEB GmbH Absolute Value").value()),
                                          static_cast<qint32>(variant->getId().value())}
                          .toByteArray());
        return data;
    }
    // The event does not own the data, so the caller keeps it alive for as long as the drag goes
    // on. Sending is synchronous, so the answer can be read at once.
    bool enter(QMimeData* data, const QPoint& point) {
        QDragEnterEvent event(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
        return event.isAccepted();
    }
};

// Entering already makes a block, marked temporary, as the preview. The drop must turn it into a
// lasting one rather than add a second, so the count stays at one throughout, and a single undo
// removes it.
TEST_F(Drops, ABlockDroppedFromTheLibraryIsOneUndoStep) {
    open();
    std::unique_ptr<QMimeData> data(payload(scene->libraryHandle()));
    ASSERT_TRUE(enter(data.get(), QPoint(200, 150)));
    ASSERT_EQ(controller->actorItems().size(), 1);
    EXPECT_TRUE(controller->actorItems().first()->data(Temporary).toBool());
    QDragMoveEvent move(QPoint(210, 160), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    QDropEvent drop(QPointF(220, 170), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    ASSERT_EQ(controller->actorItems().size(), 1);
    const auto dropped = controller->actorItems().first();
    EXPECT_FALSE(dropped->data(Temporary).toBool());
    // The block must follow the pointer from (200, 150) to the drop at (220, 170), within 6 scene
    // units.
    EXPECT_LT(QLineF(dropped->data(Position).toPointF(), sceneAt(QPoint(220, 170))).length(), 6.0);
    ASSERT_TRUE(blockItem(dropped));
    EXPECT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_TRUE(controller->actorItems().isEmpty());
}

// A block of another subprogram's library is refused, and the scene goes on routing.
TEST_F(Drops, ABlockFromAnotherLibraryIsRefused) {
    const auto first = addBlock("ZEB GmbH Absolute Value", QPointF(0, 0));
    const auto second = addBlock("ZEB GmbH Absolute Value", QPointF(240, 60));
    open();
    // A freshly made handle differs from the scene's own, which alone makes this payload foreign;
    // its type and variant are valid.
    std::unique_ptr<QMimeData> data(payload(tolvane::componentlibrary::newControllerHandle()));
    EXPECT_FALSE(enter(data.get(), QPoint(200, 150)));
    EXPECT_EQ(controller->actorItems().size(), 2) << "no preview";
    // The net is added after the refusal, and a line of at least two points shows that it was
    // routed.
    const auto net = controller->addNet(&output(first, "abs"), &input(second, "in"));
    EXPECT_GE(lineItem(*net)->polygon().size(), 2);
}

// A drag the controller cannot make a block of does not stop the routing.
TEST_F(Drops, AnUnknownBlockTypeLeavesTheRoutingOn) {
    const auto first = addBlock("ZEB GmbH Absolute Value", QPointF(0, 0));
    const auto second = addBlock("ZEB GmbH Absolute Value", QPointF(240, 60));
    open();
    auto data = std::make_unique<QMimeData>();
    // The handle is the scene's own here, so the refusal has to come from the block type and not
    // from the library check.
    data->setData(DragActorDescriptor::mimeType,
                  DragActorDescriptor{scene->libraryHandle(), 0, 0}.toByteArray());
    EXPECT_FALSE(enter(data.get(), QPoint(200, 150)));
    const auto net = controller->addNet(&output(first, "abs"), &input(second, "in"));
    EXPECT_GE(lineItem(*net)->polygon().size(), 2);
}

TEST_F(Views, TheDialogOpensAtTheTopLeftOfTheBlockWithItsTexts) {
    const auto block = addBlock("ZEB GmbH Absolute Value", QPointF(60, 30));
    open();
    const schematic::ActorItem* item = blockItem(block);
    // The item's full rectangle is in its own coordinates, so the block's place at (60, 30) is
    // added to get the corner on the sheet.
    EXPECT_EQ(view->dialogPosition(block->index()), QPoint(60, 30) + item->fullRect().toRect().topLeft());
    // The full rectangle takes in the name under the block, which the bounding rectangle leaves
    // out.
    EXPECT_GT(item->fullRect().bottom(), item->boundingRect().bottom()) << "the name below";
}

} // namespace
