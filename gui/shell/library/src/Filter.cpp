/*
 * Offers a search line with a clear button and reports its text once typing has paused. Each
 * change of the text restarts a timer, and only when that runs out is filterTermChanged emitted,
 * so listeners don't filter anew for each letter.
 */
#include "tolvane/componentlibrary/Filter.h"

#include "zeb/qt/translation/Manager.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QTimerEvent>

namespace tolvane::componentlibrary {

FilterClearButton::FilterClearButton(QWidget* parent)
    : QPushButton(parent), m_normalPixmap(QStringLiteral(":/tolvane_lib/icons/close.png")),
      m_hoverPixmap(QStringLiteral(":/tolvane_lib/icons/close_mouseover.png")) {
    setFlat(true);
    setIcon(QIcon(m_normalPixmap));
}

void FilterClearButton::enterEvent(QEnterEvent* event) {
    setIcon(QIcon(m_hoverPixmap));
    QPushButton::enterEvent(event);
}

void FilterClearButton::leaveEvent(QEvent* event) {
    setIcon(QIcon(m_normalPixmap));
    QPushButton::leaveEvent(event);
}

Filter::Filter(QWidget* parent)
    : QWidget(parent), m_label(new QLabel(this)), m_lineEdit(new QLineEdit(this)),
      m_clearButton(new FilterClearButton(this)) {
    setAutoFillBackground(true);
    // Makes the shortcut marked by & in the label's text move the focus to the line edit.
    m_label->setBuddy(m_lineEdit);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_label);
    layout->addSpacing(5);
    layout->addWidget(m_lineEdit);
    layout->addWidget(m_clearButton);
    connect(m_lineEdit, &QLineEdit::textChanged, this, &Filter::on_lineEditTextChanged);
    // Clearing changes the text, so an emptied search takes the same delayed path as typing.
    connect(m_clearButton, &QPushButton::clicked, m_lineEdit, &QLineEdit::clear);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &Filter::translate);
    translate();
}

void Filter::translate() {
    m_label->setText(tr("&Search:"));
    m_lineEdit->setToolTip(tr("Enter search term"));
    m_clearButton->setToolTip(tr("Clear search query"));
}

// Every keystroke starts the wait anew.
void Filter::on_lineEditTextChanged(const QString&) {
    // A negative id means that no wait is running.
    if (m_timerId >= 0)
        killTimer(m_timerId);
    m_timerId = startTimer(settleMilliseconds);
}

void Filter::timerEvent(QTimerEvent* event) {
    // Timers other than the pending wait belong to the base class.
    if (event->timerId() != m_timerId) {
        QWidget::timerEvent(event);
        return;
    }
    // Qt timers repeat until killed, so this makes the wait fire once.
    killTimer(m_timerId);
    m_timerId = -1;
    emit filterTermChanged(m_lineEdit->text());
}

} // namespace tolvane::componentlibrary
