/*
 * Advances a balloon's fade by one timer tick and tells the caller whether to go on, stop the
 * timer or close.
 */
#include "zeb/qt/gui/widgets/detail/BalloonFade.h"

namespace zeb::qt::gui::widgets::detail {

BalloonFade::Next BalloonFade::tick() {
    switch (m_state) {
    case State::FadingIn:
        // A gap smaller than one step lands exactly on the full opacity; the next tick finds Shown
        // and stops the timer.
        if (m_fullOpacity - m_opacity < m_step) {
            m_opacity = m_fullOpacity;
            m_state = State::Shown;
        } else {
            m_opacity += m_step;
        }
        return Next::KeepTicking;
    case State::FadingOut:
        if (m_opacity < m_step) {
            m_opacity = 0.0;
            m_state = State::Hidden;
            return Next::Close;
        }
        m_opacity -= m_step;
        return Next::KeepTicking;
    case State::Hidden:
    case State::Shown:
        break;
    }
    return Next::StopTicking;
}

} // namespace zeb::qt::gui::widgets::detail
