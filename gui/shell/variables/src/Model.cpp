/*
 * Mirrors the project's global variables in rows of items, driven by the project's signals. m_rows
 * leads from a variable to its three cells and m_variables from a cell back to its variable; both
 * are filled and cleared together as variables come and go. No row number is stored, because
 * adding or renaming a variable sorts the table again; the cells keep their identity through a
 * sort, so both lookups stay right. The project's mode decides which cells are enabled.
 */
#include "tolvane/variablemanager/Model.h"

#include "orvogen/model/GlobalVariable.h"
#include "tolvane/project/GlobalVariable.h"
#include "zeb/qt/translation/Manager.h"

namespace tolvane::variablemanager {

namespace {

// Selectable, editable and enabled.
constexpr Qt::ItemFlags variableCellFlags = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;

// The caller owns the cell until appendRow() gives it to the model.
QStandardItem* newVariableCell() {
    auto* item = new QStandardItem;
    item->setFlags(variableCellFlags);
    return item;
}

} // namespace

Model::Model(QObject* parent, project::Project& project) : QStandardItemModel(parent), m_project(project) {
    // Set at once, so that an empty project also has the three columns that the view's header
    // relies on.
    setColumnCount(3);
    using project::Project;
    connect(&project, &Project::variableAdded, this, &Model::on_project_variableAdded);
    connect(&project, &Project::variableRemoved, this, &Model::on_project_variableRemoved);
    connect(&project, &Project::variableNameChanged, this, &Model::on_project_variableNameChanged);
    connect(&project, &Project::variableTypeChanged, this, &Model::on_project_variableTypeChanged);
    connect(&project, &Project::variableValueChanged, this, &Model::on_project_variableValueChanged);
    connect(&project, &Project::modeChanged, this, &Model::on_project_modeChanged);
    for (const project::GlobalVariablePtr& variable : project.globalVariables())
        on_project_variableAdded(variable);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &Model::translate);
    translate();
}

void Model::translate() {
    setHorizontalHeaderLabels({tr("Name"), tr("Type"), tr("Value")});
}

// item() gives null for a row out of range, and null is no key in the hash, so the result is then
// an empty pointer.
project::GlobalVariablePtr Model::variable(int row) const {
    return m_variables.value(item(row, NameColumn));
}

// The result points into a map node and holds until that variable is erased, whatever else is
// added.
const Model::Row* Model::rowOf(const project::GlobalVariablePtr& variable) const {
    const auto found = m_rows.find(variable);
    return found == m_rows.end() ? nullptr : &found->second;
}

void Model::on_project_variableAdded(project::GlobalVariablePtr variable) {
    if (!variable || rowOf(variable))
        return;
    const Row row{newVariableCell(), newVariableCell(), newVariableCell()};
    m_rows.emplace(variable, row);
    for (const QStandardItem* cell : {row.name, row.type, row.value})
        m_variables.insert(cell, variable);
    // Set directly and not through showName(), which would sort before the row is in the table.
    row.name->setText(variable->name());
    showType(variable, row);
    showValue(variable, row);
    appendRow({row.name, row.type, row.value});
    // The cells have valid indexes only once appendRow() has placed them.
    emit dataChanged(row.name->index(), row.value->index());
    // With rows a and c, a new b is appended as row 2 and moves to row 1 here.
    sort(NameColumn, Qt::AscendingOrder);
}

void Model::on_project_variableRemoved(project::GlobalVariablePtr variable) {
    const Row* row = rowOf(variable);
    if (!row)
        return;
    // Read first: erasing from m_rows leaves the row pointer dangling, and removeRow() deletes the
    // cells.
    const int rowNumber = row->name->row();
    for (const QStandardItem* cell : {row->name, row->type, row->value})
        m_variables.remove(cell);
    m_rows.erase(variable);
    removeRow(rowNumber);
}

void Model::showName(const project::GlobalVariablePtr& variable, const Row& row) {
    row.name->setText(variable->name());
    sort(NameColumn, Qt::AscendingOrder);
}

// A type cell can be chosen only where the core variable's type is generic.
void Model::showType(const project::GlobalVariablePtr& variable, const Row& row) {
    row.type->setText(variable->typeName());
    if (variable->orvogenVariable()->canSelectType())
        row.type->setFlags(row.type->flags() | variableCellFlags);
    else
        row.type->setFlags(row.type->flags() & ~variableCellFlags);
}

void Model::showValue(const project::GlobalVariablePtr& variable, const Row& row) {
    row.value->setText(variable->valueText());
}

void Model::on_project_variableNameChanged(project::GlobalVariablePtr variable) {
    if (const Row* row = rowOf(variable))
        showName(variable, *row);
}

void Model::on_project_variableTypeChanged(project::GlobalVariablePtr variable) {
    if (const Row* row = rowOf(variable))
        showType(variable, *row);
}

void Model::on_project_variableValueChanged(project::GlobalVariablePtr variable) {
    if (const Row* row = rowOf(variable))
        showValue(variable, *row);
}

// While a program runs values cannot be edited; a debugging run locks the
// whole table.
void Model::on_project_modeChanged(project::Project::Mode_t mode) {
    // Copied: refreshing a name sorts the rows, which leaves the map alone.
    const auto rows = m_rows;
    for (const auto& [variable, row] : rows) {
        switch (mode) {
        case project::Project::EditingMode:
            // The name and value cells stay marked editable while they are disabled, so enabling
            // them is enough to unlock them.
            for (QStandardItem* cell : {row.name, row.type, row.value})
                cell->setEnabled(true);
            // Has to follow the loop above, which enabled the type cell too; showType() disables
            // it again where the type cannot be selected.
            showType(variable, row);
            showValue(variable, row);
            showName(variable, row);
            break;
        case project::Project::DebuggingMode:
            for (QStandardItem* cell : {row.name, row.type, row.value})
                cell->setEnabled(false);
            break;
        case project::Project::SimulationMode:
            // The name and type cells keep the state they had.
            row.value->setEnabled(false);
            break;
        }
    }
}

} // namespace tolvane::variablemanager
