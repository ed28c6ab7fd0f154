#pragma once

namespace zeb::qt::gui::widgets::detail {

// How a balloon fades in and out: one tick per timer interval moves its
// opacity by the full opacity over the fade time (0.9 in 150 ms by 15 ms).
class BalloonFade {
public:
    enum class State { Hidden, FadingIn, FadingOut, Shown };
    // What the balloon does after a tick.
    enum class Next { KeepTicking, StopTicking, Close };

    BalloonFade(double fullOpacity, double step) : m_fullOpacity(fullOpacity), m_step(step) {}

    State state() const { return m_state; }
    void setState(State state) { m_state = state; }
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity) { m_opacity = opacity; }

    Next tick();

private:
    double m_fullOpacity;
    double m_step;
    State m_state = State::Hidden;
    double m_opacity = 0.0;
};

} // namespace zeb::qt::gui::widgets::detail
