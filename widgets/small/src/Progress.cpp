/*
 * Shows a busy animation by stepping a label through preloaded frames on a timer. Showing the
 * widget starts the timer and hiding it stops it, so a hidden indicator costs no ticks. Pressing
 * Cancel only stops the animation and emits a signal; the receiver decides what happens to the
 * widget.
 */
#include "zeb/qt/gui/widgets/Progress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zeb::qt::gui::widgets {

namespace {

// A row that keeps its widget centred between two stretches.
void progressAddCentredRow(QVBoxLayout* layout, QWidget* widget) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(widget);
    row->addStretch();
    layout->addLayout(row);
}

} // namespace

Progress::Progress(QWidget* parent, bool cancelable, const QString& title)
    : QWidget(parent), m_animation(new QLabel(this)), m_timer(new QTimer(this)) {
    m_animation->setPixmap(progressIcon()[0]);
    connect(m_timer, &QTimer::timeout, this, &Progress::on_timer_timeout);
    m_timer->setInterval(100);

    auto* layout = new QVBoxLayout(this);
    // This stretch and the one at the end keep the rows centred vertically.
    layout->addStretch();
    if (!title.isEmpty()) {
        // Without a title m_title stays null, no row is made, and setTitle has nothing to change.
        m_title = new QLabel(title, this);
        progressAddCentredRow(layout, m_title);
    }
    progressAddCentredRow(layout, m_animation);
    if (cancelable) {
        auto* cancelButton = new QPushButton(tr("Cancel"), this);
        cancelButton->setFixedWidth(80);
        connect(cancelButton, &QPushButton::clicked, this, &Progress::on_cancel_clicked);
        progressAddCentredRow(layout, cancelButton);
    }
    layout->addStretch();
}

const std::array<QPixmap, Progress::frameCount>& Progress::progressIcon() {
    // Never destroyed: pixmaps must not outlive the application.
    static const auto* frames = [] {
        auto* loaded = new std::array<QPixmap, frameCount>;
        for (int i = 0; i < frameCount; ++i) {
            (*loaded)[i] = QPixmap(QString(":/zeb_qt/icons/progress%1").arg(i));
        }
        return loaded;
    }();
    return *frames;
}

void Progress::setTitle(const QString& text) {
    if (m_title != nullptr) {
        m_title->setText(text);
    }
}

void Progress::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The animation goes on from the frame it stopped at, as m_frameIndex is not reset.
    m_timer->start();
}

void Progress::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_timer->stop();
}

void Progress::on_timer_timeout() {
    // After frame 11 comes (11 + 1) % 12 = 0, so the index stays inside the array.
    m_frameIndex = (m_frameIndex + 1) % frameCount;
    m_animation->setPixmap(progressIcon()[m_frameIndex]);
}

void Progress::on_cancel_clicked() {
    m_timer->stop();
    emit cancel();
}

} // namespace zeb::qt::gui::widgets
