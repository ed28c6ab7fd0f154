/*
 * Docks a view of the singleton log and ties its visibility to a menu action. A text to reveal is
 * kept in m_asked; showing the window, or asking while it is visible, queues showAskedLine, which
 * uses the text once and clears it. A later request replaces one still waiting.
 */
#include "zeb/qt/log/Window.h"

#include "zeb/qt/log/Log.h"
#include "zeb/qt/log/View.h"
#include "zeb/qt/translation/Manager.h"

#include <QAction>
#include <QShowEvent>

namespace zeb::qt::log {

Window::Window(QAction* action, QWidget* parent) : QDockWidget(parent, Qt::WindowFlags()), m_action(action) {
    setObjectName(QStringLiteral("LogMessageWindow"));
    auto* view = new View(this);
    view->showLog(&Log::singleton());
    setWidget(view);
    if (m_action)
        connect(m_action, &QAction::triggered, this, &Window::on_logmessage_triggered);
    connect(&translation::Manager::singleton(), &translation::Manager::languageChanged, this,
            &Window::translate);
    translate();
}

void Window::updateAction() {
    if (m_action)
        m_action->setChecked(isVisible());
}

void Window::reveal(const QString& text) {
    m_asked = text;
    // A hidden window needs no call here, as showEvent queues one.
    if (isVisible())
        QMetaObject::invokeMethod(this, &Window::showAskedLine, Qt::QueuedConnection);
}

void Window::showAskedLine() {
    auto* view = static_cast<View*>(widget());
    const bool shown = !m_asked.isEmpty() && view->reveal(m_asked);
    m_asked.clear();
    if (!shown)
        view->ensureCursorVisible();
}

void Window::showEvent(QShowEvent* event) {
    // setChecked doesn't emit triggered, so this can't call back into show or hide.
    if (m_action)
        m_action->setChecked(true);
    // Queued, so that layout and log events posted earlier come first.
    QMetaObject::invokeMethod(this, &Window::showAskedLine, Qt::QueuedConnection);
    event->accept();
}

void Window::hideEvent(QHideEvent* event) {
    if (m_action)
        m_action->setChecked(false);
    event->accept();
}

void Window::translate() {
    setWindowTitle(tr("Messages Window"));
}

void Window::on_logmessage_triggered() {
    if (m_action && m_action->isChecked())
        show();
    else
        hide();
}

} // namespace zeb::qt::log
