#pragma once

#include "tolvane/project/Pointers.h"
#include "tolvane/project/Project.h"

#include <QHash>
#include <QStandardItemModel>
#include <map>

namespace tolvane::variablemanager {

// The project's global variables as a table of Name, Type and Value, one row
// per variable, sorted by name. It only mirrors the project: edits go through
// the project's undo commands, whose signals bring the changes back here.
class Model : public QStandardItemModel {
    Q_OBJECT

public:
    enum Column { NameColumn = 0, TypeColumn = 1, ValueColumn = 2 };

    Model(QObject* parent, project::Project& project);

    project::Project& project() const { return m_project; }
    // The variable shown in the row; empty when there is none.
    project::GlobalVariablePtr variable(int row) const;

public slots:
    void translate();

private slots:
    void on_project_variableAdded(tolvane::project::GlobalVariablePtr variable);
    void on_project_variableRemoved(tolvane::project::GlobalVariablePtr variable);
    void on_project_variableNameChanged(tolvane::project::GlobalVariablePtr variable);
    void on_project_variableTypeChanged(tolvane::project::GlobalVariablePtr variable);
    void on_project_variableValueChanged(tolvane::project::GlobalVariablePtr variable);
    void on_project_modeChanged(tolvane::project::Project::Mode_t mode);

private:
    struct Row {
        QStandardItem* name = nullptr;
        QStandardItem* type = nullptr;
        QStandardItem* value = nullptr;
    };

    // The row of a variable, null when it has none.
    const Row* rowOf(const project::GlobalVariablePtr& variable) const;
    void showName(const project::GlobalVariablePtr& variable, const Row& row);
    static void showType(const project::GlobalVariablePtr& variable, const Row& row);
    static void showValue(const project::GlobalVariablePtr& variable, const Row& row);

    project::Project& m_project;
    std::map<project::GlobalVariablePtr, Row> m_rows;
    QHash<const QStandardItem*, project::GlobalVariablePtr> m_variables;
};

} // namespace tolvane::variablemanager
