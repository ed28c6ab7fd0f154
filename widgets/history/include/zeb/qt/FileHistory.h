#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

class QAction;
class QFileInfo;
class QMenu;

namespace zeb::qt {

// A menu of the most recently used files, most recent first, kept in the
// setting "fileHistory" so that it survives restarts. The menu is made anew
// each time it opens, so it shows what any instance added.
class FileHistory : public QObject {
    Q_OBJECT

public:
    static FileHistory& singleton();
    ~FileHistory() override;

    QMenu* menu() const { return m_menu.get(); }
    QStringList history() const;
    bool isEmpty() const;

    // Puts the file first (once), keeps at most ten and remembers its
    // directory in "loadDirectory".
    void add(const QFileInfo& file);

signals:
    // The full path of the chosen entry.
    void triggered(const QString& fileName);

protected:
    // Drops entries listed twice or naming files that no longer exist.
    FileHistory();

protected slots:
    virtual void translate();
    virtual void on_aboutToShow();
    virtual void on_menu_triggered(QAction* action);

private:
    std::unique_ptr<QMenu> m_menu;
};

} // namespace zeb::qt
