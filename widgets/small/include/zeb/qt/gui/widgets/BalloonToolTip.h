#pragma once

#include "zeb/qt/gui/widgets/detail/BalloonFade.h"

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

class QLabel;
class QSpacerItem;
class QToolButton;

namespace zeb::qt::gui::widgets {

// A frameless balloon that fades in, points with an arrow at a spot, follows
// its parent's moves and fades out by itself, on a click or on its close mark.
class BalloonToolTip : public QWidget {
    Q_OBJECT

public:
    enum MessageType { Information = 0, Warning = 1, Critical = 2, Custom = 3 };
    Q_ENUM(MessageType)
    // Where the balloon lies from the anchor.
    enum Orientation { Automatic = 0, TopLeft = 1, TopRight = 2, BottomLeft = 3, BottomRight = 4 };
    Q_ENUM(Orientation)
    // Whether an automatic balloon opens towards the middle of its parent.
    enum OrientationPolicy { TowardsCenter = 0, AwayFromCenter = 1 };
    Q_ENUM(OrientationPolicy)

    static constexpr double _cornerRadius = 5.0;
    static constexpr double _triangleSize = 20.0;
    static constexpr double _opacity = 0.9;
    static constexpr int _timerIntervall = 15;
    static constexpr int _fadeTime = 150;

    BalloonToolTip(QWidget* parent, const QString& title, const QString& text, const QPoint& anchor,
                   MessageType type, Orientation orientation, OrientationPolicy policy);
    ~BalloonToolTip() override;

    // Show a balloon that opens towards the middle of the parent and deletes
    // itself when it has faded out.
    static BalloonToolTip* information(QWidget* parent, const QString& title, const QString& text,
                                       const QPoint& anchor);
    static BalloonToolTip* warning(QWidget* parent, const QString& title, const QString& text,
                                   const QPoint& anchor);
    static BalloonToolTip* critical(QWidget* parent, const QString& title, const QString& text,
                                    const QPoint& anchor);

    bool autoHide() const { return m_autoHide; }
    void setAutoHide(bool autoHide);
    int autoHideTime() const { return m_autoHideTime; }
    void setAutoHideTime(int milliseconds) { m_autoHideTime = milliseconds; }
    bool hideOnClick() const { return m_hideOnClick; }
    void setHideOnClick(bool hideOnClick) { m_hideOnClick = hideOnClick; }
    bool showCloseButton() const { return m_showCloseButton; }
    void setShowCloseButton(bool show);
    // Takes effect for a Custom balloon only.
    void setIcon(const QPixmap& icon);

    QSize sizeHint() const override { return QSize(300, 150); }

signals:
    void clicked();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void onCloseTriggered();

private:
    static BalloonToolTip* showBalloon(QWidget* parent, const QString& title, const QString& text,
                                       const QPoint& anchor, MessageType type);
    Orientation placement() const;
    QPainterPath outlineFor(Orientation orientation) const;
    void startFading(detail::BalloonFade::State state);
    void applyOpacity(double opacity);
    void stopTimer(int& timerId);
    void updateCloseButton();

    QPointer<QWidget> m_parent;
    QPoint m_anchor;
    MessageType m_type;
    Orientation m_orientation;
    OrientationPolicy m_policy;
    detail::BalloonFade m_fade{_opacity, _opacity* _timerIntervall / _fadeTime};
    int m_fadeTimer = 0;
    int m_autoHideTimer = 0;
    bool m_autoHide = true;
    int m_autoHideTime = 3000;
    bool m_hideOnClick = true;
    bool m_showCloseButton = true;
    QPainterPath m_outline;
    QLabel* m_iconLabel;
    QLabel* m_titleLabel;
    QLabel* m_textLabel;
    QToolButton* m_closeButton;
    QSpacerItem* m_topSpacer;
};

} // namespace zeb::qt::gui::widgets
