/*
 * Lists variables of a block row by row, with an editable value and, if the skill levels allow it,
 * a type in a second column. The cells read their contents from the controller and the delegate
 * writes edits back to it, both by the row's position in the same list of indexes. While the table
 * is shown, the cells follow the controller's changes; hiding it cuts them off, and the next
 * showing refreshes them.
 */
#include "tolvane/sdf/unitdialog/StateWidgetTable.h"

#include "SkillLevels.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/unitdialog/StateWidgetTableDelegate.h"
#include "tolvane/sdf/unitdialog/StateWidgetTableTypeItem.h"
#include "tolvane/sdf/unitdialog/StateWidgetTableValueItem.h"
#include "zeb/qt/translation/Manager.h"

#include <QHeaderView>

namespace tolvane::sdf::unitdialog {

namespace {

constexpr int tableRowHeight = 18;

} // namespace

// The base class takes the row count from rows before the list is moved into m_rows, because bases
// are initialized before members.
StateWidgetTable::StateWidgetTable(std::shared_ptr<model::Model> controller, model::ModelIndexList rows,
                                   QWidget* parent)
    : QTableWidget(static_cast<int>(rows.size()), 1, parent), m_controller(std::move(controller)),
      m_rows(std::move(rows)), m_typeColumn(offersTypeSystemFeatures(*m_controller->project())) {
    setColumnCount(m_typeColumn ? 2 : 1);
    horizontalHeader()->setStretchLastSection(true);
    QStringList labels;
    for (const model::ModelIndex& variable : m_rows)
        labels << m_controller->data(variable, model::ToolTip).toString();
    setVerticalHeaderLabels(labels);
    setItemDelegate(new StateWidgetTableDelegate(m_controller, m_rows, this));
    for (int row = 0; row < m_rows.size(); ++row) {
        auto* value = new StateWidgetTableValueItem(m_controller, m_rows.at(row));
        // A new cell has no text yet; refresh() reads it from the controller.
        value->refresh();
        setItem(row, 0, value);
        if (m_typeColumn) {
            auto* type = new StateWidgetTableTypeItem(m_controller, m_rows.at(row));
            type->refresh();
            setItem(row, 1, type);
        }
        setRowHeight(row, tableRowHeight);
    }
    // The rows are named by the variables' descriptions, which may be long:
    // the table asks for room for them and its columns, so that a dialog
    // sized to its contents shows the values beside them.
    setSizeAdjustPolicy(AdjustToContents);
    // Making a cell current is enough to open its editor, so moving through the table goes from
    // editor to editor without a selection.
    setEditTriggers(CurrentChanged | DoubleClicked | SelectedClicked | EditKeyPressed);
    setSelectionMode(NoSelection);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &StateWidgetTable::translate);
    translate();
    // Before it is first shown the table has not yet made room for its row
    // labels, and the dialog takes its size before that.
    updateGeometries();
}

// Needs the row labels to be set already, because verticalHeaderItem() has no item for a row
// before that.
void StateWidgetTable::translate() {
    QStringList headers{tr("Value")};
    if (m_typeColumn)
        headers << tr("Type");
    setHorizontalHeaderLabels(headers);
    for (int row = 0; row < m_rows.size(); ++row)
        verticalHeaderItem(row)->setToolTip(m_controller->data(m_rows.at(row), model::Name).toString());
}

// The cast holds because the constructor fills every column of every row with a
// StateWidgetTableItem.
QList<StateWidgetTableItem*> StateWidgetTable::cells() const {
    QList<StateWidgetTableItem*> found;
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            found << static_cast<StateWidgetTableItem*>(item(row, column));
    return found;
}

// A repeated show event adds no second connection, and the refresh brings in what changed while
// the table was hidden.
void StateWidgetTable::showEvent(QShowEvent* event) {
    for (StateWidgetTableItem* cell : cells()) {
        connect(m_controller.get(), &model::Model::dataChanged, cell, &StateWidgetTableItem::on_dataChanged,
                Qt::UniqueConnection);
        cell->refresh();
    }
    QTableWidget::showEvent(event);
}

void StateWidgetTable::hideEvent(QHideEvent* event) {
    for (StateWidgetTableItem* cell : cells())
        disconnect(m_controller.get(), &model::Model::dataChanged, cell,
                   &StateWidgetTableItem::on_dataChanged);
    QTableWidget::hideEvent(event);
}

} // namespace tolvane::sdf::unitdialog
