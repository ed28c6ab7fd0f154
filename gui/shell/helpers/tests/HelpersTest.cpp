#include "tolvane/Helpers.h"

#include "util/XmlString.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

struct SnapCase {
    double x;
    double grid;
    int flags;
    double expected;
};

class SnapToGridAxis : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapToGridAxis, RoundsAsTheEditorsExpect) {
    const SnapCase c = GetParam();
    EXPECT_EQ(tolvane::snapToGrid(c.x, 0, c.grid, c.flags).x(), c.expected);
    // The y axis follows the same rule with its own bits.
    const int yFlags = (c.flags & tolvane::SnapXDown ? tolvane::SnapYDown : 0) |
                       (c.flags & tolvane::SnapXUp ? tolvane::SnapYUp : 0);
    EXPECT_EQ(tolvane::snapToGrid(0, c.x, c.grid, yFlags).y(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapToGridAxis,
                         ::testing::Values(SnapCase{14, 10, 0, 10}, SnapCase{15, 10, 0, 20}, SnapCase{-5, 10, 0, -10},
                                           SnapCase{-4.9, 10, 0, 0}, SnapCase{20, 10, 0, 20},
                                           SnapCase{19.6, 10, tolvane::SnapXDown, 10},
                                           SnapCase{20, 10, tolvane::SnapXDown, 20},
                                           SnapCase{10.4, 10, tolvane::SnapXUp, 20},
                                           SnapCase{10, 10, tolvane::SnapXUp, 10},
                                           // Lines at multiples of 7, "nearer" against 3.75.
                                           SnapCase{10.6, 7.5, 0, 7}, SnapCase{10.8, 7.5, 0, 14},
                                           // A grid below one has no lines: the point stays.
                                           SnapCase{3.3, 0.5, 0, 3.3}));

TEST(SnapToGrid, OnIntegerGridsAgreesWithFloorAndCeiling) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-500, 500);
    for (int i = 0; i < 2000; ++i) {
        const double x = std::round(coordinate(random) * 10) / 10;
        for (const double grid : {6.0, 10.0}) {
            const double below = std::floor(x / grid) * grid;
            const double above = std::ceil(x / grid) * grid;
            const double nearer = x - below == above - x ? (x < 0 ? below : above)
                                  : x - below < above - x ? below
                                                          : above;
            EXPECT_EQ(tolvane::snapToGrid(x, 0, grid, tolvane::SnapXDown).x(), below) << x;
            EXPECT_EQ(tolvane::snapToGrid(x, 0, grid, tolvane::SnapXUp).x(), above) << x;
            EXPECT_EQ(tolvane::snapToGrid(x, 0, grid).x(), nearer) << x;
        }
    }
}

TEST(SnapToGrid, ABitOfOneAxisLeavesTheOtherToTheNearerLine) {
    EXPECT_EQ(tolvane::snapToGrid(QPointF(10.4, 14), 10, tolvane::SnapXUp), QPointF(20, 10));
    EXPECT_EQ(tolvane::snapToGrid(QPointF(14, 19.6), 10, tolvane::SnapYDown), QPointF(10, 10));
}

TEST(SnapToGrid, AListGivesOneVariantPerPointInOrder) {
    EXPECT_TRUE(tolvane::snapToGrid(QList<QPointF>{}, 10).isEmpty());
    const QList<QVariant> snapped = tolvane::snapToGrid(QList<QPointF>{{14, 15}, {-5, 3}}, 10);
    ASSERT_EQ(snapped.size(), 2);
    EXPECT_EQ(snapped[0].toPointF(), QPointF(10, 20));
    EXPECT_EQ(snapped[1].toPointF(), QPointF(-10, 0));
}

TEST(PathText, KeepsTheTextUnchangedBothWays) {
    const QString text = QStringLiteral("/tmp/Projekte/Förderband äöü/€ plan.trvx");
    const std::filesystem::path path = tolvane::toPath(text);
    EXPECT_EQ(path.string(), "/tmp/Projekte/Förderband äöü/€ plan.trvx");
    EXPECT_EQ(tolvane::toQString(path), text);
    EXPECT_EQ(tolvane::toPath(util::XmlString(text)), path);
    EXPECT_EQ(tolvane::toPath(util::XmlString()), std::filesystem::path());
}

} // namespace
