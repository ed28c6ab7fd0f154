/*
 * A flat icon button that shows a second icon while the mouse is over it, can be clicked with
 * Ctrl+W, and renews its tooltip when the language changes.
 */
#include "tolvane/project/ViewCloseButton.h"

#include "zeb/qt/translation/Manager.h"

#include <QEnterEvent>

namespace tolvane::project {

ViewCloseButton::ViewCloseButton(QWidget* parent)
    : QPushButton(parent), m_normal(QStringLiteral(":/tolvane_lib/icons/close.png")),
      m_hover(QStringLiteral(":/tolvane_lib/icons/close_mouseover.png")) {
    setFlat(true);
    setIcon(m_normal);
    setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    // The connection below only covers later language changes, so the first tooltip is set here.
    translate();
    // Qt drops this connection when the button is destroyed.
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &ViewCloseButton::translate);
}

void ViewCloseButton::translate() {
    setToolTip(tr("Close tab (Ctrl+W)"));
}

void ViewCloseButton::enterEvent(QEnterEvent* event) {
    setIcon(m_hover);
    QPushButton::enterEvent(event);
}

void ViewCloseButton::leaveEvent(QEvent* event) {
    setIcon(m_normal);
    QPushButton::leaveEvent(event);
}

} // namespace tolvane::project
