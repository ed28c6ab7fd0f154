/*
 * Shows a message window whose arrow points at an anchor, fades it in and out, and destroys it
 * once it has faded out. The constructor builds the labels and the layout; showEvent then picks
 * the side, makes room for the arrow, moves the window, cuts its mask and starts the fade. Ticks
 * of the fade timer go to m_fade, while the auto-hide timer, the close button or a click can begin
 * the fade-out. Resting the pointer on the balloon holds off auto-hiding, and an event filter on
 * the parent makes the balloon follow its moves.
 */
#include "zeb/qt/gui/widgets/BalloonToolTip.h"

#include <QAction>
#include <QBitmap>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMoveEvent>
#include <QPainter>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace zeb::qt::gui::widgets {

using FadeState = detail::BalloonFade::State;

namespace {

QString balloonIconPath(BalloonToolTip::MessageType type) {
    switch (type) {
    case BalloonToolTip::Information:
        return ":/zeb_qt/icons/exclamation.png";
    case BalloonToolTip::Warning:
        return ":/zeb_qt/icons/warning.png";
    case BalloonToolTip::Critical:
        return ":/zeb_qt/icons/cancel.png";
    case BalloonToolTip::Custom:
        break;
    }
    return QString();
}

} // namespace

BalloonToolTip::BalloonToolTip(QWidget* parent, const QString& title, const QString& text,
                               const QPoint& anchor, MessageType type, Orientation orientation,
                               OrientationPolicy policy)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_parent(parent), m_anchor(anchor), m_type(type),
      m_orientation(orientation), m_policy(policy), m_iconLabel(new QLabel(this)),
      m_titleLabel(new QLabel(this)), m_textLabel(new QLabel(text, this)),
      m_closeButton(new QToolButton(this)),
      m_topSpacer(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed)) {
    // The close() at the end of the fade-out destroys the balloon, so a caller that keeps a
    // pointer needs a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    // Transparent before the first show, so the fade-in starts from nothing.
    applyOpacity(0.0);

    // Empty for Custom, whose icon label stays blank until setIcon fills it.
    const QString iconPath = balloonIconPath(type);
    if (!iconPath.isEmpty()) {
        m_iconLabel->setPixmap(QPixmap(iconPath));
    }
    const QString titleColour = type == Critical ? QColor(165, 0, 0).name() : QString("#005096");
    // Both values go into one arg() call, so a "%1" inside the title is not replaced.
    m_titleLabel->setText(QString("<font color='%1'>%2</font>").arg(titleColour, title));
    m_titleLabel->setFont(QFont("Arial", 12));
    m_textLabel->setWordWrap(true);

    auto* closeAction = new QAction(QIcon(":/zeb_qt/icons/balloon_cross.png"), QString(), this);
    connect(closeAction, &QAction::triggered, this, &BalloonToolTip::onCloseTriggered);
    m_closeButton->setDefaultAction(closeAction);
    m_closeButton->setAutoRaise(true);
    m_closeButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_closeButton->setFixedSize(16, 16);

    auto* iconColumn = new QVBoxLayout;
    iconColumn->addSpacing(2);
    iconColumn->addWidget(m_iconLabel);
    iconColumn->addStretch();
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(m_titleLabel);
    titleRow->addStretch();
    titleRow->addWidget(m_closeButton);
    auto* textRow = new QHBoxLayout;
    textRow->addSpacing(2);
    textRow->addWidget(m_textLabel);
    textRow->addSpacing(5);
    auto* textColumn = new QVBoxLayout;
    textColumn->addLayout(titleRow);
    textColumn->addLayout(textRow);
    textColumn->addSpacing(10);
    textColumn->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(iconColumn);
    columns->addLayout(textColumn);
    auto* layout = new QVBoxLayout(this);
    // Takes no room until showEvent gives it the arrow's height, which it does only when the arrow
    // is on top.
    layout->addSpacerItem(m_topSpacer);
    layout->addLayout(columns);

    if (parent != nullptr) {
        parent->installEventFilter(this);
    }
}

BalloonToolTip::~BalloonToolTip() {
    if (m_parent != nullptr) {
        m_parent->removeEventFilter(this);
    }
}

BalloonToolTip* BalloonToolTip::information(QWidget* parent, const QString& title, const QString& text,
                                            const QPoint& anchor) {
    return showBalloon(parent, title, text, anchor, Information);
}

BalloonToolTip* BalloonToolTip::warning(QWidget* parent, const QString& title, const QString& text,
                                        const QPoint& anchor) {
    return showBalloon(parent, title, text, anchor, Warning);
}

BalloonToolTip* BalloonToolTip::critical(QWidget* parent, const QString& title, const QString& text,
                                         const QPoint& anchor) {
    return showBalloon(parent, title, text, anchor, Critical);
}

BalloonToolTip* BalloonToolTip::showBalloon(QWidget* parent, const QString& title, const QString& text,
                                            const QPoint& anchor, MessageType type) {
    auto* balloon = new BalloonToolTip(parent, title, text, anchor, type, Automatic, TowardsCenter);
    balloon->show();
    return balloon;
}

// Switching it off cancels a running countdown. Switching it on starts none by itself; the next
// show or leave event does.
void BalloonToolTip::setAutoHide(bool autoHide) {
    if (m_autoHide && !autoHide) {
        stopTimer(m_autoHideTimer);
    }
    m_autoHide = autoHide;
}

void BalloonToolTip::setShowCloseButton(bool show) {
    m_showCloseButton = show;
    updateCloseButton();
}

void BalloonToolTip::setIcon(const QPixmap& icon) {
    if (m_type == Custom) {
        m_iconLabel->setPixmap(icon);
    }
}

void BalloonToolTip::updateCloseButton() {
    m_closeButton->setVisible(m_showCloseButton);
}

// Resolves Automatic to a real side by comparing the anchor with the middle of the parent;
// doubling the anchor avoids halving the sum of the edges. With a parent at (100, 100) sized 600 x
// 400 and the anchor at (600, 450), 900 > 599 makes it lower and 1200 < 799 fails, so it is not
// left. TowardsCenter then gives upward and leftward: TopLeft.
BalloonToolTip::Orientation BalloonToolTip::placement() const {
    if (m_orientation != Automatic) {
        return m_orientation;
    }
    if (m_parent == nullptr) {
        return TopRight;
    }
    const QRect area = m_parent->geometry();
    const bool lower = 2 * m_anchor.y() > area.top() + area.bottom();
    const bool left = 2 * m_anchor.x() < area.left() + area.right();
    const bool away = m_policy == AwayFromCenter;
    const bool upward = away != lower;
    const bool leftward = away == left;
    if (upward) {
        return leftward ? TopLeft : TopRight;
    }
    return leftward ? BottomLeft : BottomRight;
}

// The body leaves a strip of height t for the arrow, whose tip lies on the outer edge, t from the
// side. In a 200 x 100 balloon with t = 20, TopLeft puts the tip at (180, 100). The moves in
// showEvent use the same offsets, so change both together.
QPainterPath BalloonToolTip::outlineFor(Orientation orientation) const {
    const double w = width();
    const double h = height();
    const double t = _triangleSize;
    const bool arrowBelow = orientation == TopLeft || orientation == TopRight;
    const QRectF body = arrowBelow ? QRectF(0, 0, w, h - t) : QRectF(0, t, w, h - t);
    QPainterPath outline;
    outline.addRoundedRect(body, _cornerRadius, _cornerRadius);
    QPolygonF arrow;
    switch (orientation) {
    case TopLeft:
        arrow << QPointF(w - 2 * t, h - t) << QPointF(w - t, h) << QPointF(w - t, h - t);
        break;
    case TopRight:
        arrow << QPointF(2 * t, h - t) << QPointF(t, h) << QPointF(t, h - t);
        break;
    case BottomLeft:
        arrow << QPointF(w - 2 * t, t) << QPointF(w - t, 0) << QPointF(w - t, t);
        break;
    // Only BottomRight gets here, since placement never returns Automatic.
    default:
        arrow << QPointF(t, t) << QPointF(t, 0) << QPointF(2 * t, t);
        break;
    }
    QPainterPath triangle;
    triangle.addPolygon(arrow);
    triangle.closeSubpath();
    return outline.united(triangle);
}

void BalloonToolTip::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const Orientation orientation = placement();
    const int t = static_cast<int>(_triangleSize);
    if (orientation == BottomLeft || orientation == BottomRight) {
        // The content starts below the arrow; the balloon grows to keep it whole.
        m_topSpacer->changeSize(t, t, QSizePolicy::Fixed, QSizePolicy::Fixed);
        // A layout does not notice a changed spacer until it is invalidated; the height asked for
        // below would otherwise leave the arrow strip out.
        layout()->invalidate();
        layout()->activate();
        // The wrapped text makes the needed height depend on the width.
        const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                         : layout()->totalSizeHint().height();
        if (needed > height()) {
            resize(width(), needed);
        }
    }
    // Read after the possible resize, because the position and the outline depend on the final
    // size.
    const int w = width();
    const int h = height();
    switch (orientation) {
    case TopLeft:
        move(m_anchor.x() - w + t, m_anchor.y() - h);
        break;
    case TopRight:
        move(m_anchor.x() - t, m_anchor.y() - h);
        break;
    case BottomLeft:
        move(m_anchor.x() - w + t, m_anchor.y());
        break;
    default:
        move(m_anchor.x() - t, m_anchor.y());
        break;
    }
    m_outline = outlineFor(orientation);
    // The mask gives the window the balloon's shape, arrow included, instead of a full rectangle.
    setMask(QRegion(m_outline.toFillPolygon().toPolygon()));
    startFading(FadeState::FadingIn);
    if (m_autoHide) {
        stopTimer(m_autoHideTimer);
        // The countdown also covers the fade-in, so the balloon stays at full opacity for about
        // m_autoHideTime.
        m_autoHideTimer = startTimer(m_autoHideTime + _fadeTime);
    }
}

void BalloonToolTip::paintEvent(QPaintEvent*) {
    const bool critical = m_type == Critical;
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(0.65, critical ? QColor(245, 230, 230) : QColor(240, 235, 230));
    gradient.setColorAt(1, critical ? QColor(210, 185, 185) : QColor(205, 205, 205));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(gradient);
    painter.setPen(QPen(QColor(150, 150, 150), 2));
    // The same path made the mask, so the drawn border follows the window's edge.
    painter.drawPath(m_outline);
}

void BalloonToolTip::timerEvent(QTimerEvent* event) {
    // Any timer other than the fade timer is taken for the auto-hide timer, so a further timer in
    // this class needs its own check here.
    if (event->timerId() != m_fadeTimer) {
        startFading(FadeState::FadingOut);
        return;
    }
    switch (m_fade.tick()) {
    case detail::BalloonFade::Next::KeepTicking:
        applyOpacity(m_fade.opacity());
        break;
    case detail::BalloonFade::Next::StopTicking:
        // The opacity is left alone: the pointer may have raised it to 1.0 since the fade-in
        // ended.
        stopTimer(m_fadeTimer);
        break;
    case detail::BalloonFade::Next::Close:
        applyOpacity(m_fade.opacity());
        stopTimer(m_fadeTimer);
        // Comes last, with the timer already stopped, because closing also disposes of the
        // balloon.
        close();
        break;
    }
}

void BalloonToolTip::enterEvent(QEnterEvent*) {
    // A fade-out that has begun ignores the pointer and runs on to the close.
    if (m_fade.state() != FadeState::FadingOut) {
        applyOpacity(1.0);
        stopTimer(m_autoHideTimer);
    }
}

void BalloonToolTip::leaveEvent(QEvent*) {
    if (m_fade.state() != FadeState::FadingOut) {
        applyOpacity(_opacity);
        if (m_autoHide) {
            stopTimer(m_autoHideTimer);
            // The full time starts again on each leave, without the fade time, as no fade-in
            // follows.
            m_autoHideTimer = startTimer(m_autoHideTime);
        }
    }
}

void BalloonToolTip::mouseReleaseEvent(QMouseEvent*) {
    if (m_autoHide) {
        stopTimer(m_autoHideTimer);
        // Cleared for good, not just for this countdown; otherwise the next leave event would
        // start a new one.
        m_autoHide = false;
    }
    if (m_hideOnClick) {
        startFading(FadeState::FadingOut);
    }
    emit clicked();
}

void BalloonToolTip::onCloseTriggered() {
    startFading(FadeState::FadingOut);
}

bool BalloonToolTip::eventFilter(QObject* object, QEvent* event) {
    if (object != m_parent) {
        return QWidget::eventFilter(object, event);
    }
    if (event->type() == QEvent::Move) {
        const auto* moveEvent = static_cast<QMoveEvent*>(event);
        // Shifts by the parent's own step, so the arrow keeps its place on it: a move from (100,
        // 100) to (130, 140) adds (30, 40).
        move(pos() + moveEvent->pos() - moveEvent->oldPos());
        return true;
    }
    return false;
}

// Keeps the current opacity, so a fade can turn round halfway. From the hover opacity 1.0 with
// steps of 0.09, eleven ticks lead down to 0.01 and the twelfth closes.
void BalloonToolTip::startFading(FadeState state) {
    // One fade timer at a time: a stale one would count as the auto-hide timer.
    stopTimer(m_fadeTimer);
    m_fade.setState(state);
    m_fadeTimer = startTimer(_timerIntervall);
}

// Sets the fade's value and the window's together, so that the next tick goes on from what is on
// screen.
void BalloonToolTip::applyOpacity(double opacity) {
    m_fade.setOpacity(opacity);
    setWindowOpacity(opacity);
}

// An id of 0 means no timer. Resetting the caller's variable makes a second call do nothing and
// keeps an old id from being killed twice.
void BalloonToolTip::stopTimer(int& timerId) {
    if (timerId != 0) {
        killTimer(timerId);
        timerId = 0;
    }
}

} // namespace zeb::qt::gui::widgets
