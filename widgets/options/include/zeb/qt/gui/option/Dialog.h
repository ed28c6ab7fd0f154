#pragma once

#include <QDialog>
#include <QPointer>

class QAction;
class QDialogButtonBox;
class QModelIndex;
class QSplitter;
class QStackedWidget;
class QTreeView;

namespace zeb::qt::gui::option {

class Page;
class Tree;
class TreeItem;

// A preferences dialog: a tree of directories and pages beside the chosen
// page, Ok and Cancel below. It deletes itself when closed (so it is made with
// new, never on the stack, and not touched after its exec), keeps its geometry
// in the settings group "gui_option", disables the action that opened it
// while it exists and is rejected when its parent window closes.
class Dialog : public QDialog {
    Q_OBJECT

public:
    Dialog(QWidget* parent, QAction* action);

    TreeItem* addDir(const char* context, const char* text);
    // The dialog's page stack takes the page.
    void addPage(Page* page, TreeItem* dir);

protected slots:
    // Derived dialogs set their texts here.
    virtual void translate();

private slots:
    void on_treeView_clicked(const QModelIndex& index);

private:
    void accept() override;
    void reject() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void readSettings();
    void writeSettings();

    Tree* m_tree;
    QSplitter* m_splitter;
    QTreeView* m_treeView;
    QStackedWidget* m_pages;
    QDialogButtonBox* m_buttons;
    QPointer<QAction> m_action;
};

} // namespace zeb::qt::gui::option
