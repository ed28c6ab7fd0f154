#pragma once

#include <QMenu>

namespace tolvane::project {
class Project;
}

namespace tolvane::gui::menu {

// The "&Edit" menu: the active project's undo and redo, the clipboard and
// selection actions. While open it enables the clipboard actions as the
// current tab's selection allows; closed, their shortcuts work again, except
// in the chart, whose tab keeps them as its selection permits.
class Edit : public QMenu {
    Q_OBJECT

public:
    explicit Edit(QWidget* parent);

private slots:
    void translate();
    void on_aboutToShow();
    void on_aboutToHide();
    // Empty until the first change: the entries name the project's undo stack.
    void on_projMgr_activeProjectChanged(tolvane::project::Project* project);
};

} // namespace tolvane::gui::menu
