// The approximator's table model: the default curve, the rules that keep the
// points sorted and in range, inserting and removing, selection, and the
// clipboard text.

#include "zeb_qt_testing/SignalLog.h"

#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <vector>
#include <zeb/qt/discreteapproximator/Model.h>

namespace {

using zeb::core::PointF;
using zeb::qt::discreteapproximator::Model;
using zeb::qt::discreteapproximator::Points;

// Copies the points into the container type that the case tables use for their expected lists.
std::vector<PointF> asVector(const Points& points) {
    return std::vector<PointF>(points.begin(), points.end());
}

} // namespace

namespace zeb::core {
// Lets test failures show points.
inline void PrintTo(const PointF& point, std::ostream* os) {
    *os << '(' << point.x << ", " << point.y << ')';
}
} // namespace zeb::core

TEST(ApproximatorModel, StartsWithTheSummedTanhCurve) {
    const Model model;
    const Points& points = model.points();
    // The start at -2 and twenty steps of 0.2 make 21 points; the last sum is still below 2, and
    // one more step would pass it.
    ASSERT_EQ(points.size(), 21);
    EXPECT_EQ(points.first().x, -2.0);
    // Twenty additions of 0.2 fall just short of 2.
    EXPECT_EQ(points.last().x, 1.9999999999999996);
    for (qsizetype i = 0; i < points.size(); ++i) {
        // Rounding errors add up over the steps, so x is compared with a tolerance. The y values
        // come from the same call on the same x and must match exactly.
        EXPECT_NEAR(points[i].x, -2.0 + 0.2 * static_cast<double>(i), 1e-14) << i;
        EXPECT_EQ(points[i].y, std::tanh(points[i].x)) << i;
    }
    EXPECT_EQ(model.selectedRow(), -1);
}

TEST(ApproximatorModel, ShowsCoordinatesWithSevenDigitsAndNumbersTheRows) {
    Model model;
    model.setPoints({{1.0 / 3.0, 12345678.0}});
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "0.3333333");
    // 12345678 has eight digits before the decimal point, more than the seven shown, so the text
    // switches to an exponent.
    EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole).toString(), "1.234568e+07");
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::ToolTipRole).isValid());
    // There is no row 1, so index() already returns an invalid index and data() answers it with an
    // empty variant.
    EXPECT_FALSE(model.data(model.index(1, 0)).isValid());
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "x");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "y");
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toInt(), 0);
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
}

// One edit of a single cell, with the whole row expected afterwards, so that a change of the other
// coordinate would be noticed too.
struct ApproximatorEditCase {
    const char* name;
    int row;
    int column;
    QVariant value;
    bool accepted;
    PointF expected; // the edited row afterwards
};

class ApproximatorEdit : public ::testing::TestWithParam<ApproximatorEditCase> {};

TEST_P(ApproximatorEdit, KeepsXSortedAndBothCoordinatesInRange) {
    const ApproximatorEditCase& c = GetParam();
    Model model;
    model.setPoints({{0, 0}, {5, 1}, {10, 2}});
    // The x range reaches past both end points, at 0 and 10. An end point can therefore be moved
    // outwards up to the limit, while the middle one is held by its neighbours.
    model.setXRange(-5, 11);
    model.setYRange(-1, 3);
    const QSignalSpy changed(&model, &Model::modelDataChanged);
    const QSignalSpy cells(&model, &Model::dataChanged);
    EXPECT_EQ(model.setData(model.index(c.row, c.column), c.value), c.accepted);
    EXPECT_EQ(model.points()[c.row], c.expected);
    // A refused edit must be silent: neither the cell signal nor modelDataChanged may appear.
    EXPECT_EQ(changed.count(), c.accepted ? 1 : 0);
    // Has to stop the test on failure, as the lines below read the first recorded signal.
    ASSERT_EQ(cells.count(), c.accepted ? 1 : 0);
    if (c.accepted) {
        EXPECT_EQ(cells[0][0].value<QModelIndex>(), model.index(c.row, c.column));
    }
}

// Values equal to a neighbour or a limit are accepted, since the comparisons include the ends. The
// -0.5 lies inside the x range and is refused only because the previous x is 0. "abc" fails when
// it is turned into a number, while the NaN does convert and is refused by the range test.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApproximatorEdit,
    ::testing::Values(ApproximatorEditCase{"XBeyondNextRefused", 1, 0, 12.0, false, {5, 1}},
                      ApproximatorEditCase{"XBetweenNeighbours", 1, 0, 7.0, true, {7, 1}},
                      ApproximatorEditCase{"XEqualToPrevious", 1, 0, 0.0, true, {0, 1}},
                      ApproximatorEditCase{"XEqualToNext", 1, 0, 10.0, true, {10, 1}},
                      ApproximatorEditCase{"XBelowPrevious", 1, 0, -0.5, false, {5, 1}},
                      ApproximatorEditCase{"FirstXAtLowerLimit", 0, 0, -5.0, true, {-5, 0}},
                      ApproximatorEditCase{"FirstXBelowRange", 0, 0, -5.5, false, {0, 0}},
                      ApproximatorEditCase{"LastXAboveRange", 2, 0, 11.5, false, {10, 2}},
                      ApproximatorEditCase{"YAtUpperLimit", 1, 1, 3.0, true, {5, 3}},
                      ApproximatorEditCase{"YBelowRange", 1, 1, -1.01, false, {5, 1}},
                      ApproximatorEditCase{"YUnsorted", 0, 1, 2.5, true, {0, 2.5}},
                      ApproximatorEditCase{"TextNumber", 1, 1, QString("-0.25"), true, {5, -0.25}},
                      ApproximatorEditCase{"TextNoNumber", 1, 1, QString("abc"), false, {5, 1}},
                      ApproximatorEditCase{"NotANumber", 1, 0, std::nan(""), false, {5, 1}}),
    [](const ::testing::TestParamInfo<ApproximatorEditCase>& info) { return info.param.name; });

TEST(ApproximatorModel, SettingAWholePointTakesEachCoordinateByItsRule) {
    Model model;
    model.setPoints({{0, 0}, {5, 1}, {10, 2}});
    model.setYRange(-1, 3);
    const QSignalSpy changed(&model, &Model::modelDataChanged);
    // The point is the same as before, which counts as no change and returns false.
    EXPECT_FALSE(model.setPoint(1, {5, 1}));
    // x = 12 would pass the next point at 10 and is refused, while y = 2.5 lies within -1 to 3 and
    // is taken. One accepted coordinate is enough for true.
    EXPECT_TRUE(model.setPoint(1, {12, 2.5}));
    EXPECT_EQ(model.points()[1], (PointF{5, 2.5}));
    // The other way round: x = 6 fits between 0 and 10, but y = 4 is above the limit of 3.
    EXPECT_TRUE(model.setPoint(1, {6, 4}));
    EXPECT_EQ(model.points()[1], (PointF{6, 2.5}));
    // Both coordinates are refused, so nothing changes and no signal follows.
    EXPECT_FALSE(model.setPoint(1, {11, 4}));
    // Each of the two successful calls signals once, however many coordinates it changed.
    EXPECT_EQ(changed.count(), 2);
}

TEST(ApproximatorModel, ReplacingTakesThePointsAsTheyAreAndNeverLeavesTheModelEmpty) {
    Model model;
    // None of the points set below has an x in this range, and they are taken all the same:
    // setPoints() applies the limits to nothing.
    model.setXRange(0, 1);
    const QSignalSpy changed(&model, &Model::modelDataChanged);
    const QSignalSpy reset(&model, &Model::modelReset);
    const Points unsorted = {{3, 0}, {-7, 9}};
    model.setPoints(unsorted);
    EXPECT_EQ(model.points(), unsorted);
    model.setPoints(unsorted);
    // The second call brought the same list and must not have signalled.
    EXPECT_EQ(changed.count(), 1);
    model.setPoints({});
    // Clearing is answered with the default curve, which counts as a replacement of its own with
    // one more reset.
    EXPECT_EQ(model.points(), Model::defaultCurve());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(reset.count(), 2);
}

// The points before, the row to insert at and the one point that must appear there.
struct ApproximatorInsertCase {
    const char* name;
    std::vector<PointF> points;
    int row;
    PointF inserted;
};

class ApproximatorInsert : public ::testing::TestWithParam<ApproximatorInsertCase> {};

TEST_P(ApproximatorInsert, DerivesThePointFromItsNeighboursAndSelectsIt) {
    const ApproximatorInsertCase& c = GetParam();
    Model model;
    model.setPoints(Points(c.points.begin(), c.points.end()));
    // One log for both signals shows their order, which separate spies could not.
    zeb_qt_testing::SignalLog log;
    QObject::connect(&model, &Model::modelDataChanged, [&] { log.add("modelDataChanged"); });
    QObject::connect(&model, &Model::selectedPointChanged, [&](const QModelIndex& index) {
        log.add(QString("selectedPointChanged(%1,%2)").arg(index.row()).arg(index.column()));
    });
    model.insertPoint(c.row);
    std::vector<PointF> expected = c.points;
    // All other points must stay as they were, so the expected list is the old one with the new
    // point put in.
    expected.insert(expected.begin() + c.row, c.inserted);
    EXPECT_EQ(asVector(model.points()), expected);
    EXPECT_EQ(model.selectedRow(), c.row);
    // The data change is reported before the selection, and the selected index is in column 0.
    EXPECT_EQ(log.take(),
              QStringList({"modelDataChanged", QString("selectedPointChanged(%1,0)").arg(c.row)}));
}

// After the last point x is 10 + (10 - 0) = 20, before the first 0 - (10 - 0) = -10, and between
// them (0 + 10) / 2 = 5. The y is copied from the end point, or from the point at the row when
// inserting between two. A lone point at 3 has no spacing, so the step is 25 and gives -22 or 28.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApproximatorInsert,
    ::testing::Values(ApproximatorInsertCase{"AfterLast", {{0, 0}, {10, 1}}, 2, {20, 1}},
                      ApproximatorInsertCase{"BeforeFirst", {{0, 0}, {10, 1}}, 0, {-10, 0}},
                      ApproximatorInsertCase{"Between", {{0, 0}, {10, 1}}, 1, {5, 1}},
                      ApproximatorInsertCase{"BeforeTheOnlyPoint", {{3, 4}}, 0, {-22, 4}},
                      ApproximatorInsertCase{"AfterTheOnlyPoint", {{3, 4}}, 1, {28, 4}}),
    [](const ::testing::TestParamInfo<ApproximatorInsertCase>& info) { return info.param.name; });

TEST(ApproximatorModel, InsertingBeyondAnEndStaysInTheXRange) {
    Model model;
    model.setPoints({{0, 0}, {10, 1}});
    model.setXRange(-4, 12);
    // The spacing of 10 would lead to -10, which is raised to the lower limit of -4.
    model.insertPoint(0);
    // There are three points now, so row 3 means after the last. The spacing leads to 20, which is
    // lowered to 12.
    model.insertPoint(3);
    EXPECT_EQ(asVector(model.points()), (std::vector<PointF>{{-4, 0}, {0, 0}, {10, 1}, {12, 1}}));
}

TEST(ApproximatorModel, InsertingAtAValueGoesBeforeTheFirstLargerX) {
    Model model;
    model.setPoints({{0, 0}, {10, 1}});
    // The first x above 4 is the 10 in row 1. The point is first derived as (5,1) and then moved
    // to (4,-3).
    EXPECT_EQ(model.insertPointAt({4, -3}), 1);
    // No x is larger than 30, so the point is appended as row 3.
    EXPECT_EQ(model.insertPointAt({30, 7}), 3);
    EXPECT_EQ(asVector(model.points()), (std::vector<PointF>{{0, 0}, {4, -3}, {10, 1}, {30, 7}}));
    model.setYRange(-1, 1);
    // Derived from the first two points as (-4,0); then x = -2 is taken and y = 5 is refused by
    // the new range.
    EXPECT_EQ(model.insertPointAt({-2, 5}), 0);
    // The y is out of range: the point keeps the copied one.
    EXPECT_EQ(model.points()[0], (PointF{-2, 0}));
}

TEST(ApproximatorModel, RemovingKeepsTheSelectionOnItsPointAndTheLastPoint) {
    Model model;
    model.setPoints({{0, 0}, {1, 1}, {2, 2}});
    // The cell is in column 1, yet the selection counts for the whole row.
    model.select(model.index(2, 1));
    const QSignalSpy changed(&model, &Model::modelDataChanged);
    // The selected point moves up from row 2 to row 1, and the selection has to go with it.
    model.removePoint(0);
    EXPECT_EQ(model.selectedRow(), 1);
    // This takes away the selected point itself, which leaves no selection.
    model.removePoint(1);
    EXPECT_EQ(model.selectedRow(), -1);
    // Only one point is left, so the call does nothing and adds no signal to the two before.
    model.removePoint(0);
    EXPECT_EQ(asVector(model.points()), (std::vector<PointF>{{1, 1}}));
    EXPECT_EQ(changed.count(), 2);
}

TEST(ApproximatorModel, SelectingReportsBothRowsAndTheClickedIndex) {
    Model model;
    model.setPoints({{0, 0}, {1, 1}, {2, 2}});
    zeb_qt_testing::SignalLog log;
    QObject::connect(&model, &Model::dataChanged, [&](const QModelIndex& from, const QModelIndex& to) {
        log.add(QString("dataChanged(%1,%2-%3,%4)")
                    .arg(from.row())
                    .arg(from.column())
                    .arg(to.row())
                    .arg(to.column()));
    });
    QObject::connect(&model, &Model::selectedPointChanged, [&](const QModelIndex& index) {
        log.add(QString("selectedPointChanged(%1,%2)").arg(index.row()).arg(index.column()));
    });
    // No row was selected before, so only the new index is reported.
    model.select(model.index(1, 1));
    // The row selected before is reported first and over both columns, so that its cells can be
    // redrawn; of the new row only the given index is reported.
    model.select(model.index(2, 0));
    EXPECT_EQ(log.take(),
              QStringList({"selectedPointChanged(1,1)", "dataChanged(1,1-1,1)", "dataChanged(1,0-1,1)",
                           "selectedPointChanged(2,0)", "dataChanged(2,0-2,0)"}));
    EXPECT_EQ(model.selectedRow(), 2);
}

TEST(ApproximatorClipboard, ExportsOneTabSeparatedLinePerPoint) {
    Model model;
    model.setPoints({{0.5, 1}, {2, 3}});
    EXPECT_EQ(model.exportText(), "0.5\t1\n2\t3");
    // Both numbers need more than six significant digits and are rounded to that many, the large
    // one with an exponent.
    model.setPoints({{1234567.0, -1.0 / 3.0}});
    EXPECT_EQ(model.exportText(), "1.23457e+06\t-0.333333");
}

// A text to import, with either the points it must give or a part of the message that refuses it.
struct ApproximatorImportCase {
    const char* name;
    QString text;
    std::optional<std::vector<PointF>> points; // none: refused
    QString refusal;                           // a part of the refusal's text
};

class ApproximatorImport : public ::testing::TestWithParam<ApproximatorImportCase> {};

TEST_P(ApproximatorImport, ReplacesThePointsOrRefusesTheWholeText) {
    const ApproximatorImportCase& c = GetParam();
    Model model;
    // Differs from every list imported below; otherwise setPoints() would find no change and the
    // expected signal would be missing.
    const Points before = {{-1, -1}, {1, 1}};
    model.setPoints(before);
    const QSignalSpy changed(&model, &Model::modelDataChanged);
    const QString refusal = model.importText(c.text);
    if (c.points) {
        EXPECT_EQ(refusal, QString());
        EXPECT_EQ(asVector(model.points()), *c.points);
        EXPECT_EQ(changed.count(), 1);
    } else {
        EXPECT_TRUE(refusal.contains(c.refusal)) << refusal.toStdString();
        // Holds even when the error is in a later line, as the lines read before it have not been
        // set yet.
        EXPECT_EQ(model.points(), before);
        EXPECT_EQ(changed.count(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApproximatorImport,
    ::testing::Values(
        ApproximatorImportCase{"MixedLineEnds", "1 2\r\n3\t4\r\n\r\n5\n", {{{1, 2}, {3, 4}, {5, 0}}}, {}},
        ApproximatorImportCase{
            "BlanksAroundAndExtraFields", "  7   8  9\n-1e3\t 2.5", {{{7, 8}, {-1000, 2.5}}}, {}},
        ApproximatorImportCase{"Unsorted", "3 0\n1 1", {{{3, 0}, {1, 1}}}, {}},
        ApproximatorImportCase{"WordInTheSecondLine", "1 2\n3 x", std::nullopt, "\"x\" in line 2"},
        ApproximatorImportCase{"DecimalComma", "1,5 2", std::nullopt, "\"1,5\" in line 1"},
        ApproximatorImportCase{"Infinite", "inf 2", std::nullopt, "\"inf\""},
        ApproximatorImportCase{"NotANumber", "1 nan", std::nullopt, "\"nan\""},
        ApproximatorImportCase{"OnlyBlanks", " \r\n\t\n", std::nullopt, "no points"},
        ApproximatorImportCase{"Empty", "", std::nullopt, "no points"}),
    [](const ::testing::TestParamInfo<ApproximatorImportCase>& info) { return info.param.name; });

TEST(ApproximatorClipboard, ExportedTextImportsToTheSamePoints) {
    Model source;
    // No value here has more than six significant digits, 123456 being just at the limit, so the
    // exported text loses nothing and the points can be compared exactly.
    source.setPoints({{-2.5, 0.125}, {0, -7}, {1e-5, 123456}, {3e7, 0}});
    Model target;
    EXPECT_EQ(target.importText(source.exportText()), QString());
    EXPECT_EQ(target.points(), source.points());
}
