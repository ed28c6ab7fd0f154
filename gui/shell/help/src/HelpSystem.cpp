#include "tolvane/HelpSystem.h"

#include "orvoutil/Log.h"
#include "tolvane/Actions.h"
#include "tolvane/HelpWindow.h"
#include "zeb/qt/translation/Manager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QSettings>
#include <QTextBrowser>
#include <QUrl>

namespace tolvane {

namespace {

HelpSystem* helpSystemInstance = nullptr;

const QString helpContentsPage = QStringLiteral("index.html");

QString helpDirectory() {
    return QSettings().value(QStringLiteral("helpdir"), QStringLiteral("../help")).toString();
}

// The page's file in the current language's help folder; the anchor stays
// with the URL.
QUrl helpPageUrl(const QString& page) {
    const QString language = QSettings().value(QStringLiteral("language"), QStringLiteral("en")).toString();
    QUrl url = QUrl::fromLocalFile(
        QDir(helpDirectory()).filePath(language + QLatin1Char('/') + page.section('#', 0, 0)));
    const QString anchor = page.section('#', 1);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

// The page a URL shows, below whichever language's folder, with its anchor;
// empty for a file outside the help folder.
QString pageOf(const QUrl& shown) {
    const QString path = QDir(helpDirectory()).relativeFilePath(shown.toLocalFile());
    if (path.startsWith(QLatin1String("..")) || !path.contains(QLatin1Char('/')))
        return {};
    const QString page = path.section(QLatin1Char('/'), 1);
    return shown.hasFragment() ? page + QLatin1Char('#') + shown.fragment() : page;
}

} // namespace

void HelpSystem::init() {
    if (!helpSystemInstance)
        helpSystemInstance = new HelpSystem;
}

void HelpSystem::done() {
    delete helpSystemInstance;
    helpSystemInstance = nullptr;
}

HelpSystem& HelpSystem::singleton() {
    return *helpSystemInstance;
}

HelpSystem::HelpSystem() {
    const QString directory = QSettings().value(QStringLiteral("helpdir")).toString();
    QFile file(directory + QDir::separator() + QStringLiteral("helpcontext.xml"));
    // A map that is missing or does not parse leaves every topic without help;
    // one that is there and cannot be read is a damaged installation.
    if (file.open(QIODevice::ReadOnly) && !m_contexts.read(file))
        orvoutil::Log::singleton() << orvoutil::Log::Warning << "The help context map \""
                                   << file.fileName().toStdString()
                                   << "\" cannot be read, so no topic has help: "
                                   << m_contexts.errorString().toStdString() << '\n';
    m_helpAction.setIcon(QIcon(QStringLiteral(":/tolvane_lib/icons/helptopic16.png")));
    connect(&Actions::singleton().helpContentsAction, &QAction::triggered, this,
            &HelpSystem::on_showHelpContents_triggered);
    connect(&m_helpAction, &QAction::triggered, this, &HelpSystem::on_helpAction_triggered);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &HelpSystem::translate);
    translate();
}

HelpSystem::~HelpSystem() = default;

QAction* HelpSystem::helpAction(const QString& topic) {
    m_currentContext = m_contexts.contextWithFallback(topic);
    m_helpAction.setEnabled(m_currentContext != 0);
    return &m_helpAction;
}

void HelpSystem::showHelp(const QString& topic) {
    m_currentContext = m_contexts.context(topic);
    showHelp(m_currentContext);
}

void HelpSystem::showHelp(int context) {
    const QUrl page = helpPageUrl(context == 0 ? helpContentsPage : m_contexts.page(context));
    if (!QFileInfo(page.toLocalFile()).isFile()) {
        QMessageBox::critical(nullptr, tr("Help file not found"),
                              tr("The help file could not be found in the file system: %1")
                                  .arg(QDir::toNativeSeparators(page.toLocalFile())));
        return;
    }
    if (!m_window)
        m_window = std::make_unique<HelpWindow>();
    m_window->showPage(page, helpPageUrl(helpContentsPage));
}

void HelpSystem::on_showHelpContents_triggered() {
    showHelp(0);
}

void HelpSystem::on_helpAction_triggered() {
    showHelp(m_currentContext);
}

// The open window shows its page, and returns to the contents, in the new
// language; a page that language lacks gives way to its contents.
void HelpSystem::translate() {
    m_helpAction.setText(tr("&Help"));
    if (!m_window)
        return;
    const QUrl contents = helpPageUrl(helpContentsPage);
    const QUrl page = helpPageUrl(pageOf(m_window->browser()->source()));
    m_window->setPages(QFileInfo(page.toLocalFile()).isFile() ? page : contents, contents);
}

} // namespace tolvane
