#include "tolvane/HelpWindow.h"

#include "zeb/qt/translation/Manager.h"

#include <QAction>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace tolvane {

HelpWindow::HelpWindow()
    : m_browser(new QTextBrowser), m_toolBar(new QToolBar), m_back(m_toolBar->addAction(QString())),
      m_forward(m_toolBar->addAction(QString())), m_contents(m_toolBar->addAction(QString())) {
    setObjectName(QStringLiteral("tolvane_help_window"));
    m_back->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    m_forward->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    m_contents->setIcon(QIcon(QStringLiteral(":/tolvane_lib/icons/help16.png")));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_browser);
    resize(720, 560);

    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    connect(m_contents, &QAction::triggered, this, &HelpWindow::on_contents_triggered);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &HelpWindow::translate);
    translate();
}

void HelpWindow::showPage(const QUrl& page, const QUrl& contents) {
    setPages(page, contents);
    show();
    raise();
    activateWindow();
}

void HelpWindow::setPages(const QUrl& page, const QUrl& contents) {
    m_contentsPage = contents;
    m_browser->setSource(page);
}

void HelpWindow::translate() {
    setWindowTitle(tr("Help"));
    m_back->setText(tr("Back"));
    m_forward->setText(tr("Forward"));
    m_contents->setText(tr("Contents"));
}

void HelpWindow::on_contents_triggered() {
    m_browser->setSource(m_contentsPage);
}

} // namespace tolvane
