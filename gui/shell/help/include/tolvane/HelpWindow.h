#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolBar;
class QAction;

namespace tolvane {

// The window that shows the help pages: a browser of the installed HTML
// pages with Back, Forward and Contents. One for the process, owned by the
// help system.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    HelpWindow();

    // Shows the page and brings the window to the front; `contents` is the
    // table of contents that Contents returns to.
    void showPage(const QUrl& page, const QUrl& contents);
    // The same, leaving the window where and as it is.
    void setPages(const QUrl& page, const QUrl& contents);

    QTextBrowser* browser() const { return m_browser; }

private slots:
    void translate();
    void on_contents_triggered();

private:
    QTextBrowser* m_browser;
    QToolBar* m_toolBar;
    QAction* m_back;
    QAction* m_forward;
    QAction* m_contents;
    QUrl m_contentsPage;
};

} // namespace tolvane
