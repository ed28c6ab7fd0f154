#include "zeb/qt/FileHistory2.h"

#include "zeb/qt/ActionText.h"
#include "zeb/qt/ApplicationSingleton.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace zeb::qt {

FileHistory2& FileHistory2::singleton() {
    return applicationSingleton<FileHistory2>([] { return new FileHistory2; });
}

FileHistory2::FileHistory2() {
    menu()->setTitle(tr("&Recent Projects"));
}

void FileHistory2::translate() {
    menu()->setTitle(tr("&Recent Projects"));
}

void FileHistory2::on_aboutToShow() {
    FileHistory::on_aboutToShow();
    int number = 1;
    for (QAction* action : menu()->actions()) {
        const QString path = action->data().toString();
        QString text = literalActionText(m_removePaths ? QFileInfo(path).fileName() : path);
        if (m_addShortcuts) {
            // The first ten read 1 to 9 and 0; the rest are indented to line up.
            if (number <= 10)
                text = QStringLiteral("&%1  %2").arg(QString::number(number++ % 10), text);
            else
                text = QStringLiteral("    ") + text;
        }
        action->setText(text);
    }
}

} // namespace zeb::qt
