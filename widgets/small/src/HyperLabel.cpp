/*
 * Keeps the text and the link apart and rebuilds the shown markup from both whenever either is
 * set. A left press on the label opens the link. The browser program is one static setting that
 * all labels share.
 */
#include "zeb/qt/gui/widgets/HyperLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QProcess>
#include <QUrl>

namespace zeb::qt::gui::widgets {

QString HyperLabel::_webBrowser;

HyperLabel::HyperLabel(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void HyperLabel::setLink(const QString& link) {
    m_link = link;
    if (link.isEmpty()) {
        setEnabled(false);
        QLabel::setText(m_text);
        setToolTip(QString());
        return;
    }
    setEnabled(true);
    QLabel::setText("<a href=\"" + link + "\">" + m_text + "</a>");
    setToolTip(link);
}

void HyperLabel::setText(const QString& text) {
    m_text = text;
    // Wraps the new text in the current link, or shows it plainly when there is none.
    setLink(m_link);
}

void HyperLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !m_link.isEmpty()) {
        openWebPage(m_link, this);
    }
}

void HyperLabel::setWebBrowser(const QString& command) {
    _webBrowser = command;
}

// A browser that fails to start falls back to the desktop's handler.
void HyperLabel::openWebPage(const QString& link, QWidget*) {
    // The link is the browser's one argument, never part of a command line
    // that a shell would split.
    if (link.startsWith("mailto:") || _webBrowser.isEmpty() ||
        !QProcess::startDetached(_webBrowser, {link})) {
        QDesktopServices::openUrl(QUrl(link));
    }
}

} // namespace zeb::qt::gui::widgets
