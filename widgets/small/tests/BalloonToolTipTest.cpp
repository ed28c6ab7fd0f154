// The balloon tool tip: fading by steps, placement from the anchor with the
// arrow tip on it, following the parent, and closing by itself or on a click.

#include <QApplication>
#include <QEnterEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <zeb/qt/gui/widgets/BalloonToolTip.h>

namespace {

using zeb::qt::gui::widgets::BalloonToolTip;
using Fade = zeb::qt::gui::widgets::detail::BalloonFade;

TEST(BalloonFade, FadesInByStepsToFullOpacityAndOutToClosing) {
    Fade fade(0.9, 0.9 * 15 / 150);
    fade.setState(Fade::State::FadingIn);
    std::vector<double> opacities;
    while (fade.state() == Fade::State::FadingIn) {
        ASSERT_EQ(fade.tick(), Fade::Next::KeepTicking);
        opacities.push_back(fade.opacity());
        // Ends the test if the fade never reaches its full opacity, instead of looping forever.
        ASSERT_LT(opacities.size(), 20u);
    }
    // About 150 ms of 15 ms ticks, each 0.09 more, ending exactly at 0.9.
    EXPECT_EQ(fade.state(), Fade::State::Shown);
    // After nine ticks the gap is about 0.09. Rounding decides whether it counts as less than a
    // step, so that the tenth tick lands on 0.9, or whether an eleventh is needed.
    EXPECT_GE(opacities.size(), 10u);
    EXPECT_LE(opacities.size(), 11u);
    // The last entry is left out: an eleventh tick gives 0.9, not 0.99.
    for (std::size_t i = 0; i + 1 < opacities.size(); ++i) {
        EXPECT_NEAR(opacities[i], 0.09 * double(i + 1), 1e-9);
    }
    EXPECT_EQ(opacities.back(), 0.9);
    EXPECT_EQ(fade.tick(), Fade::Next::StopTicking);

    fade.setState(Fade::State::FadingOut);
    int ticks = 0;
    Fade::Next next = Fade::Next::KeepTicking;
    while (next == Fade::Next::KeepTicking && ticks < 20) {
        next = fade.tick();
        ++ticks;
    }
    EXPECT_EQ(next, Fade::Next::Close);
    EXPECT_EQ(fade.state(), Fade::State::Hidden);
    EXPECT_EQ(fade.opacity(), 0.0);
    // The way down depends on rounding in the same way, so the tenth or eleventh tick closes; the
    // range leaves one to spare.
    EXPECT_GE(ticks, 10);
    EXPECT_LE(ticks, 12);
}

// One anchor and policy, with the corner of the balloon where the arrow tip must be.
struct PlacementCase {
    const char* name;
    QPoint anchorInParent;
    BalloonToolTip::OrientationPolicy policy;
    // Where the arrow tip lies in the balloon, given its width and height.
    bool tipRight;
    bool tipBottom;
};

class BalloonPlacement : public testing::Test {
protected:
    void SetUp() override {
        // The middle lies near (300, 200) within the parent, and the anchors in the cases fall
        // clearly to either side of it.
        parent.setGeometry(100, 100, 600, 400);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }

    QWidget parent;
};

TEST_F(BalloonPlacement, AutomaticBalloonPutsTheArrowTipOnTheAnchor) {
    const std::vector<PlacementCase> cases = {
        {"lower right, towards centre: above left", {500, 350}, BalloonToolTip::TowardsCenter, true, true},
        {"lower right, away from centre: below right",
         {500, 350},
         BalloonToolTip::AwayFromCenter,
         false,
         false},
        {"upper left, towards centre: below right", {50, 30}, BalloonToolTip::TowardsCenter, false, false},
        {"upper right, towards centre: below left", {550, 30}, BalloonToolTip::TowardsCenter, true, false},
        {"lower left, towards centre: above right", {50, 350}, BalloonToolTip::TowardsCenter, false, true},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case gives (600, 450), right of and below the middle, so the balloon goes
        // above left with its tip at the bottom right.
        const QPoint anchor = parent.geometry().topLeft() + c.anchorInParent;
        auto* balloon = new BalloonToolTip(&parent, "Title", "Text", anchor, BalloonToolTip::Information,
                                           BalloonToolTip::Automatic, c.policy);
        balloon->setAutoHide(false);
        // showEvent has run when show() returns, so size, position and mask can be checked at
        // once.
        balloon->show();
        const int w = balloon->width();
        const int h = balloon->height();
        // The tip is 20 pixels in from the side, on the bottom edge for a balloon above the anchor
        // and on the top edge for one below.
        const QPoint tip(c.tipRight ? w - 20 : 20, c.tipBottom ? h : 0);
        EXPECT_EQ(balloon->pos() + tip, anchor);
        // The mask holds the arrow just inside its tip and leaves out the
        // corner beside the arrow.
        const QPoint insideTip(c.tipRight ? w - 21 : 21, c.tipBottom ? h - 3 : 2);
        // The arrow's base ends 40 pixels from the side, so 45 lies just past it.
        const QPoint beside(c.tipRight ? w - 45 : 45, c.tipBottom ? h - 3 : 2);
        EXPECT_TRUE(balloon->mask().contains(insideTip));
        EXPECT_FALSE(balloon->mask().contains(beside));
        // It was never closed, so nothing else destroys it before the next case.
        delete balloon;
    }
}

TEST_F(BalloonPlacement, FollowsItsParentsMoves) {
    auto* balloon = BalloonToolTip::warning(&parent, "Moved", "Text", parent.geometry().center());
    const QPoint before = balloon->pos();
    parent.move(parent.pos() + QPoint(30, 40));
    // The parent's move event may arrive only through the event loop, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return balloon->pos() == before + QPoint(30, 40); }));
    delete balloon;
}

TEST_F(BalloonPlacement, HoveringHoldsItAndAClickFadesItOut) {
    // Becomes null when closing destroys the balloon, which is how the test sees the end of the
    // fade-out.
    QPointer<BalloonToolTip> balloon =
        BalloonToolTip::information(&parent, "Hover", "Text", parent.geometry().center());
    QSignalSpy clicked(balloon.data(), &BalloonToolTip::clicked);
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(balloon->windowOpacity() - 0.9) < 0.01; }));

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // sendEvent runs the handler before it returns, so no timer tick can change the opacity before
    // the check.
    QApplication::sendEvent(balloon, &enter);
    EXPECT_NEAR(balloon->windowOpacity(), 1.0, 0.01);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(balloon, &leave);
    EXPECT_NEAR(balloon->windowOpacity(), 0.9, 0.01);

    QTest::mouseClick(balloon, Qt::LeftButton, {}, QPoint(balloon->width() / 2, balloon->height() / 2));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(balloon->autoHide());
    // Auto-hide is off by now, so only the fade-out begun by the click can destroy the balloon.
    EXPECT_TRUE(QTest::qWaitFor([&] { return balloon.isNull(); }, 5000));
}

TEST_F(BalloonPlacement, HidesByItselfAfterItsTime) {
    // The fixed TopRight is used as given, without comparing the anchor with the parent.
    QPointer<BalloonToolTip> balloon =
        new BalloonToolTip(&parent, "Soon gone", "Text", parent.geometry().center(), BalloonToolTip::Critical,
                           BalloonToolTip::TopRight, BalloonToolTip::TowardsCenter);
    // Set before show(), because showEvent starts the countdown with it, here 50 ms plus the fade
    // time.
    balloon->setAutoHideTime(50);
    balloon->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return balloon.isNull(); }, 5000));
}

} // namespace
