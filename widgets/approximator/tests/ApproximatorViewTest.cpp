// The approximator's views: the schematic's geometry, dragging and inserting
// with the mouse, the context menus, editing in the table, the texts, and
// pictures of both tabs.

#include "zeb_qt_testing/Application.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGraphicsSimpleTextItem>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <zeb/qt/discreteapproximator/ContextMenu.h>
#include <zeb/qt/discreteapproximator/Model.h>
#include <zeb/qt/discreteapproximator/TableView.h>
#include <zeb/qt/discreteapproximator/View.h>
#include <zeb/qt/discreteapproximator/schematic/Coordsystem.h>
#include <zeb/qt/discreteapproximator/schematic/Cross.h>
#include <zeb/qt/discreteapproximator/schematic/Line.h>
#include <zeb/qt/discreteapproximator/schematic/Model.h>
#include <zeb/qt/discreteapproximator/schematic/Point.h>
#include <zeb/qt/discreteapproximator/schematic/PosDisplay.h>
#include <zeb/qt/discreteapproximator/schematic/View.h>

namespace {

using zeb::core::PointF;
using zeb::qt::discreteapproximator::ContextMenu;
using zeb::qt::discreteapproximator::Model;
using zeb::qt::discreteapproximator::Points;
// Named apart from the oscilloscope's View, which shares the test program.
using ApproximatorView = zeb::qt::discreteapproximator::View;
namespace schematic = zeb::qt::discreteapproximator::schematic;

// A shown editor of a known size over some points.
struct ApproximatorFixture : ::testing::Test {
    ApproximatorView view;

    explicit ApproximatorFixture() {
        view.resize(520, 420);
        view.show();
        view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    schematic::Model& scene() const { return *view.scene(); }
    QWidget* viewport() const { return view.schematicView()->viewport(); }
    double width() const { return scene().sceneRect().width(); }
    double height() const { return scene().sceneRect().height(); }

    // Where a value should be drawn: the plot area spans the points' bounding
    // box inside margins of 50, 50, 40 and 30 pixels, at most 500 pixels a unit.
    QPointF expectedPosition(const PointF& value) const {
        const Points& points = view.model()->points();
        double lowX = points[0].x, highX = lowX, lowY = points[0].y, highY = lowY;
        for (const PointF& point : points) {
            lowX = std::min(lowX, point.x);
            highX = std::max(highX, point.x);
            lowY = std::min(lowY, point.y);
            highY = std::max(highY, point.y);
        }
        const double xScale = highX > lowX ? std::min((width() - 100) / (highX - lowX), 500.0) : 500.0;
        const double yScale = highY > lowY ? std::min((height() - 70) / (highY - lowY), 500.0) : 500.0;
        return {(value.x - lowX) * xScale + 50, height() - 30 - (value.y - lowY) * yScale};
    }

    QPoint viewportPosition(const QPointF& scenePosition) const {
        return view.schematicView()->mapFromScene(scenePosition);
    }
};

void expectNear(const QPointF& actual, const QPointF& expected, double tolerance) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

QStringList menuTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QString("-")
                                        : action->text() + (action->isEnabled() ? "" : " (off)"));
    return texts;
}

// Triggers the entry with this text of the menu that the next event opens.
void chooseFromNextPopup(const QString& text) {
    QTimer::singleShot(0, [text] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                action->trigger();
        }
        menu->close();
    });
}

} // namespace

using ApproximatorSchematic = ApproximatorFixture;

TEST_F(ApproximatorSchematic, DrawsThePointsOverTheirBoundingBox) {
    EXPECT_EQ(scene().sceneRect(), QRectF(QPointF(0, 0), QSizeF(viewport()->size())));
    const Points& points = view.model()->points();
    ASSERT_EQ(scene().pointItems().size(), points.size());
    ASSERT_EQ(scene().lineItems().size(), points.size() + 1);
    // The default curve rises: its ends lie at the plot area's corners.
    expectNear(scene().pointItems().first()->pos(), QPointF(50, height() - 30), 1e-9);
    expectNear(scene().pointItems().last()->pos(), QPointF(width() - 50, 40), 1e-9);
    for (qsizetype i = 0; i < points.size(); ++i)
        expectNear(scene().pointItems()[i]->pos(), expectedPosition(points[i]), 1e-9);
    // Level beyond the ends, one scene width long; joining neighbours between.
    const QPointF first = scene().pointItems().first()->pos();
    const QPointF last = scene().pointItems().last()->pos();
    EXPECT_EQ(scene().lineItems().first()->line(), QLineF(first - QPointF(width(), 0), first));
    EXPECT_EQ(scene().lineItems().last()->line(), QLineF(last, last + QPointF(width(), 0)));
    EXPECT_EQ(scene().lineItems()[1]->line(), QLineF(first, scene().pointItems()[1]->pos()));
    const auto* axes = scene().coordsystem();
    EXPECT_EQ(axes->rangeText(schematic::Coordsystem::LowestX), "-2");
    EXPECT_EQ(axes->rangeText(schematic::Coordsystem::HighestX), "2");
    EXPECT_EQ(axes->rangeText(schematic::Coordsystem::LowestY), "-0.964");
    EXPECT_EQ(axes->rangeText(schematic::Coordsystem::HighestY), "0.964");
}

TEST_F(ApproximatorSchematic, CapsTheScaleAtFiveHundredPixelsAUnit) {
    view.setData({{0, 0}, {0.1, 0.1}});
    expectNear(scene().pointItems()[1]->pos(), QPointF(100, height() - 80), 1e-9);
    view.setData({{2, 3}});
    expectNear(scene().pointItems()[0]->pos(), QPointF(50, height() - 30), 1e-9);
}

TEST_F(ApproximatorSchematic, FollowsEditsInsertionsAndRemovals) {
    view.setData({{0, 0}, {5, 1}, {10, 2}});
    Model& model = *view.model();
    model.setData(model.index(1, 1), 4.0);
    model.insertPoint(3);
    model.insertPoint(0);
    model.removePoint(2);
    const Points& points = model.points();
    ASSERT_EQ(scene().pointItems().size(), points.size());
    for (qsizetype i = 0; i < points.size(); ++i)
        expectNear(scene().pointItems()[i]->pos(), expectedPosition(points[i]), 1e-9);
    for (qsizetype i = 1; i < points.size(); ++i)
        EXPECT_EQ(scene().lineItems()[i]->line(),
                  QLineF(scene().pointItems()[i - 1]->pos(), scene().pointItems()[i]->pos()));
    // The inserted point before the first is selected.
    for (qsizetype i = 0; i < points.size(); ++i)
        EXPECT_EQ(scene().pointItems()[i]->selectedLook(), i == 0);
}

TEST_F(ApproximatorSchematic, DraggingAPointMovesItByTheRulesAndKeepsTheDisplayUntilRelease) {
    view.setData({{0, 0}, {5, 1}, {10, 2}});
    QSignalSpy changed(&view, &ApproximatorView::dataChanged);
    const QPoint start = viewportPosition(scene().pointItems()[1]->pos());
    const QPointF target = expectedPosition({7, 1.5});
    QTest::mousePress(viewport(), Qt::LeftButton, {}, start);
    EXPECT_TRUE(scene().pointItems()[1]->selectedLook());
    EXPECT_FALSE(scene().pointItems()[0]->selectedLook());
    QTest::mouseMove(viewport(), viewportPosition(target));
    // Beyond the next point: only y follows the mouse.
    const QPointF beyond = expectedPosition({12, 0.5});
    QTest::mouseMove(viewport(), viewportPosition(beyond));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, viewportPosition(beyond));
    const PointF moved = view.model()->points()[1];
    EXPECT_NEAR(moved.x, 7, 0.05);
    EXPECT_NEAR(moved.y, 0.5, 0.05);
    EXPECT_GE(changed.count(), 2);
    expectNear(scene().pointItems()[1]->pos(), expectedPosition(moved), 1e-9);
}

TEST_F(ApproximatorSchematic, DraggingBelowTheRangeWidensTheDisplayOnRelease) {
    view.setData({{0, 0}, {5, 1}, {10, 2}});
    const QPoint start = viewportPosition(scene().pointItems()[0]->pos());
    const QPoint below = start + QPoint(0, 20);
    QTest::mousePress(viewport(), Qt::LeftButton, {}, start);
    QTest::mouseMove(viewport(), below);
    // The display stays while dragging: the point follows the mouse exactly.
    expectNear(scene().pointItems()[0]->pos(), view.schematicView()->mapToScene(below), 0.5);
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, below);
    EXPECT_LT(view.model()->points()[0].y, 0);
    expectNear(scene().pointItems()[0]->pos(), QPointF(50, height() - 30), 1e-9);
}

TEST_F(ApproximatorSchematic, InsertsAPointWhereTheRightButtonWasPressed) {
    view.setData({{0, 0}, {5, 1}, {10, 2}});
    const QPoint at = viewportPosition(expectedPosition({2.5, 1.5}));
    chooseFromNextPopup("Insert point");
    QTest::mouseClick(viewport(), Qt::RightButton, {}, at);
    const Points& points = view.model()->points();
    ASSERT_EQ(points.size(), 4);
    EXPECT_NEAR(points[1].x, 2.5, 0.05);
    EXPECT_NEAR(points[1].y, 1.5, 0.05);
    EXPECT_EQ(view.model()->selectedRow(), 1);
    EXPECT_TRUE(scene().pointItems()[1]->selectedLook());
}

TEST_F(ApproximatorSchematic, OffersInsertingOnlyAwayFromPoints) {
    view.setData({{0, 0}, {5, 1}});
    QApplication::clipboard()->clear();
    const auto onPoint = view.schematicView()->createContextMenu(scene().pointItems()[1]->pos());
    EXPECT_EQ(menuTexts(*onPoint), QStringList({"Insert point before", "Insert point after", "Remove point",
                                                "-", "Import from clipboard (off)", "Export to clipboard"}));
    QAction help("Help");
    view.setHelpAction(&help);
    QApplication::clipboard()->setText("1 2");
    const auto away = view.schematicView()->createContextMenu(QPointF(5, 5));
    EXPECT_EQ(menuTexts(*away), QStringList({"Insert point", "-", "Import from clipboard",
                                             "Export to clipboard", "-", "Help"}));
    view.setData({{0, 0}});
    const auto single = view.schematicView()->createContextMenu(scene().pointItems()[0]->pos());
    EXPECT_EQ(menuTexts(*single).mid(0, 3),
              QStringList({"Insert point before", "Insert point after", "Remove point (off)"}));
}

TEST_F(ApproximatorSchematic, HoveringAPointShowsItsValueAbove) {
    view.setData({{0, 0}, {5, 1.25}});
    const schematic::Point* point = scene().pointItems()[1];
    EXPECT_FALSE(point->posDisplay()->isVisible());
    // A move to where the cursor already is makes no event: an earlier test
    // may have left it on this point.
    QTest::mouseMove(viewport(), QPoint(5, 5));
    QTest::mouseMove(viewport(), viewportPosition(point->pos()));
    EXPECT_TRUE(point->posDisplay()->isVisible());
    EXPECT_EQ(point->posDisplay()->text(), "(5,1.25)");
    EXPECT_EQ(point->zValue(), 1000);
    QTest::mouseMove(viewport(), QPoint(5, 5));
    EXPECT_FALSE(point->posDisplay()->isVisible());
    EXPECT_EQ(point->zValue(), 50);
}

TEST_F(ApproximatorSchematic, TheCrossStaysInTheDisplayAndShowsTheTrueValue) {
    view.setData({{0, 0}, {10, 2}});
    EXPECT_FALSE(scene().cross()->isVisible());
    view.setShowPointEnabled(true);
    view.setPoint(4, 1);
    EXPECT_TRUE(scene().cross()->isVisible());
    expectNear(scene().cross()->pos(), expectedPosition({4, 1}), 1e-9);
    view.setPoint(PointF{25, -3});
    expectNear(scene().cross()->pos(), expectedPosition({10, 0}), 1e-9);
    EXPECT_EQ(scene().cross()->labelText(), "(25,-3)");
}

using ApproximatorTable = ApproximatorFixture;

// Types a text into the cell's editor and commits it with Return.
void approximatorTypeIntoCell(ApproximatorView& view, int row, int column, const QString& text) {
    view.setCurrentIndex(1);
    auto* table = view.tableView();
    const QModelIndex index = view.model()->index(row, column);
    const QRect cell = table->visualRect(index);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(table, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->geometry(), cell);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits in a queued call.
    QCoreApplication::processEvents();
}

TEST_F(ApproximatorTable, EditorReadsCommasAndKeepsTheValueForUnreadableText) {
    view.setData({{0, 0}, {5, 1}, {10, 2}});
    approximatorTypeIntoCell(view, 1, 0, "7,5");
    EXPECT_EQ(view.model()->points()[1], (PointF{7.5, 1}));
    approximatorTypeIntoCell(view, 1, 0, "12");
    EXPECT_EQ(view.model()->points()[1], (PointF{7.5, 1}));
    approximatorTypeIntoCell(view, 1, 1, "1.5x");
    EXPECT_EQ(view.model()->points()[1], (PointF{7.5, 1}));
    approximatorTypeIntoCell(view, 0, 1, "-3e-1");
    EXPECT_EQ(view.model()->points()[0], (PointF{0, -0.3}));
}

TEST_F(ApproximatorTable, TheEditorStartsWithSixDigits) {
    view.setData({{1.0 / 3.0, 0}, {5, 1}});
    view.setCurrentIndex(1);
    view.tableView()->edit(view.model()->index(0, 0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "0.333333");
}

TEST_F(ApproximatorTable, AClickSelectsTheRowAndAnInsertedRowBecomesCurrent) {
    view.setData({{0, 0}, {5, 1}, {10, 2}});
    view.setCurrentIndex(1);
    auto* table = view.tableView();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(view.model()->index(2, 1)).center());
    EXPECT_EQ(view.model()->selectedRow(), 2);
    EXPECT_TRUE(scene().pointItems()[2]->selectedLook());
    const auto menu = table->createContextMenu(table->visualRect(view.model()->index(2, 0)).center());
    menu->on_insertPointBefore();
    EXPECT_EQ(table->currentIndex(), view.model()->index(2, 0));
    EXPECT_EQ(view.model()->points()[2], (PointF{7.5, 2}));
}

TEST_F(ApproximatorTable, TheClipboardEntriesCopyAndReplaceAllPoints) {
    view.setData({{0.5, 1}, {2, 3}});
    auto* table = view.tableView();
    table->createContextMenu(QPoint(-1, -1))->on_exportToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), "0.5\t1\n2\t3");
    QApplication::clipboard()->setText("1 2\r\n3\t4\r\n\r\n5\n");
    table->createContextMenu(QPoint(-1, -1))->on_importFromClipboard();
    EXPECT_EQ(view.data(), (Points{{1, 2}, {3, 4}, {5, 0}}));
    QApplication::clipboard()->setText("1 2\nthree 4\n");
    table->createContextMenu(QPoint(-1, -1))->on_importFromClipboard();
    EXPECT_EQ(view.data(), (Points{{1, 2}, {3, 4}, {5, 0}}));
}

TEST_F(ApproximatorFixture, NamesTheTabsInTheCurrentLanguage) {
    EXPECT_EQ(view.tabText(0), "Graphics");
    EXPECT_EQ(view.tabText(1), "Table");
    EXPECT_EQ(view.tabPosition(), QTabWidget::South);
    zeb_qt_testing::useLanguage("de");
    EXPECT_EQ(view.tabText(0), "Grafik");
    EXPECT_EQ(view.tabText(1), "Tabelle");
    ContextMenu menu(0, view.model());
    EXPECT_EQ(menu.actions().value(0)->text(), "Punkt davor einfügen");
    zeb_qt_testing::useLanguage("en");
    EXPECT_EQ(view.tabText(0), "Graphics");
}

TEST_F(ApproximatorFixture, LooksRightOnBothTabs) {
    view.setXAxisText("input");
    view.setYAxisText("output");
    view.setShowPointEnabled(true);
    view.setPoint(0.5, 0.2);
    view.model()->select(view.model()->index(14, 0));
    QTest::mouseMove(viewport(), viewportPosition(scene().pointItems()[20]->pos()));
    // The scene sorts its items anew in a queued call.
    QCoreApplication::processEvents();
    zeb_qt_testing::saveScreenshot(view, "approximator_schematic");
    view.setCurrentIndex(1);
    zeb_qt_testing::saveScreenshot(view, "approximator_table");
}
