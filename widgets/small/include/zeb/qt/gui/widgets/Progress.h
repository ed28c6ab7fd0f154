#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>

class QLabel;
class QTimer;

namespace zeb::qt::gui::widgets {

// A busy indicator: an animated icon, an optional title and an optional Cancel
// button. It animates only while it is visible.
class Progress : public QWidget {
    Q_OBJECT

public:
    Progress(QWidget* parent, bool cancelable, const QString& title);

    // Changes the title of a progress made with one; nothing otherwise.
    void setTitle(const QString& text);

signals:
    void cancel();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void on_timer_timeout();
    void on_cancel_clicked();

private:
    static constexpr int frameCount = 12;
    // Loaded by the first progress made (pixmaps need the application), kept
    // for the process.
    static const std::array<QPixmap, frameCount>& progressIcon();

    QLabel* m_animation;
    QLabel* m_title = nullptr;
    QTimer* m_timer;
    int m_frameIndex = 0;
};

} // namespace zeb::qt::gui::widgets
