#include "zeb/qt/FileHistory.h"

#include "zeb/qt/ActionText.h"
#include "zeb/qt/ApplicationSingleton.h"
#include "zeb/qt/translation/Manager.h"

#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace zeb::qt {

namespace {

const QString fileHistoryKey = QStringLiteral("fileHistory");
const QString loadDirectoryKey = QStringLiteral("loadDirectory");
constexpr qsizetype fileHistoryLimit = 10;

} // namespace

FileHistory& FileHistory::singleton() {
    return applicationSingleton<FileHistory>([] { return new FileHistory; });
}

FileHistory::FileHistory() : m_menu(std::make_unique<QMenu>()) {
    QSettings settings;
    QStringList kept;
    for (const QString& entry : settings.value(fileHistoryKey).toStringList())
        if (!kept.contains(entry) && QFileInfo(entry).isFile())
            kept << entry;
    settings.setValue(fileHistoryKey, kept);
    m_menu->setEnabled(!kept.isEmpty());

    connect(m_menu.get(), &QMenu::aboutToShow, this, &FileHistory::on_aboutToShow);
    connect(m_menu.get(), &QMenu::triggered, this, &FileHistory::on_menu_triggered);
    connect(&translation::Manager::singleton(), &translation::Manager::languageChanged, this,
            &FileHistory::translate);
    m_menu->setTitle(tr("Recent Files"));
}

FileHistory::~FileHistory() = default;

QStringList FileHistory::history() const {
    return QSettings().value(fileHistoryKey).toStringList();
}

bool FileHistory::isEmpty() const {
    return history().isEmpty();
}

void FileHistory::add(const QFileInfo& file) {
    QStringList list = history();
    const QString path = file.absoluteFilePath();
    list.removeAll(path);
    list.prepend(path);
    if (list.size() > fileHistoryLimit)
        list.removeLast();
    m_menu->setEnabled(true);
    QSettings settings;
    settings.setValue(fileHistoryKey, list);
    settings.setValue(loadDirectoryKey, file.absolutePath());
}

void FileHistory::translate() {
    m_menu->setTitle(tr("Recent Files"));
}

// Each entry keeps its path as its data: the text shows it.
void FileHistory::on_aboutToShow() {
    m_menu->clear();
    for (const QString& entry : history())
        m_menu->addAction(literalActionText(entry))->setData(entry);
}

void FileHistory::on_menu_triggered(QAction* action) {
    emit triggered(action->data().toString());
}

} // namespace zeb::qt
