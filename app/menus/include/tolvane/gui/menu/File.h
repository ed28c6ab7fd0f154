#pragma once

#include <QMenu>

namespace tolvane::gui::menu {

// The "&Project" menu: new, open, save, the tab, the project's settings, the
// import and export submenus, the recent projects and exit.
class File : public QMenu {
    Q_OBJECT

public:
    explicit File(QWidget* parent);

public slots:
    void translate();

private slots:
    // Import and export need a project to act on.
    void on_aboutToShow();

private:
    QMenu* m_import;
    QMenu* m_export;
};

} // namespace tolvane::gui::menu
