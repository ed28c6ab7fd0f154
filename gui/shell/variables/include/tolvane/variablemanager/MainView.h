#pragma once

#include "tolvane/project/Project.h"

#include <QModelIndex>
#include <QWidget>

class QPushButton;
class QTableView;

namespace tolvane::variablemanager {

class Model;

// The global-variable table of a project with the buttons to add and remove
// variables and to open the help. Adding and removing go through the
// project's global-variable actions.
class MainView : public QWidget {
    Q_OBJECT

public:
    MainView(project::Project& project, QWidget* parent = nullptr);

    Model* model() const { return m_model; }
    QTableView* view() const { return m_view; }
    QPushButton* addButton() const { return m_addButton; }
    QPushButton* removeButton() const { return m_removeButton; }
    QPushButton* helpButton() const { return m_helpButton; }

private slots:
    void on_projectModeChanged(tolvane::project::Project::Mode_t mode);
    void on_addButton_clicked();
    void on_removeButton_clicked();
    void on_helpButton_clicked();
    void on_view_clicked(const QModelIndex& index);
    void updateButtons();
    void translate();

private:
    project::Project& m_project;
    Model* m_model;
    QTableView* m_view;
    QPushButton* m_addButton;
    QPushButton* m_removeButton;
    QPushButton* m_helpButton;
};

} // namespace tolvane::variablemanager
