/*
 * The common part of the table's cells: it ties a cell to one variable and one role of the
 * controller and shows that role as text. The first fill and later changes share one path, because
 * refresh() calls the same on_dataChanged() that the table connects to the controller's signal.
 */
#include "tolvane/sdf/unitdialog/StateWidgetTableItem.h"

#include "tolvane/sdf/model/Model.h"

namespace tolvane::sdf::unitdialog {

StateWidgetTableItem::StateWidgetTableItem(std::shared_ptr<model::Model> controller, model::ModelIndex index,
                                           model::DataRole role)
    : m_controller(std::move(controller)), m_index(index), m_role(role) {}

QVariant StateWidgetTableItem::read(model::DataRole role) const {
    return m_controller->data(m_index, role);
}

void StateWidgetTableItem::setEditable(bool editable) {
    constexpr Qt::ItemFlags editing = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    setFlags(editable ? flags() | editing : flags() & ~editing);
}

void StateWidgetTableItem::refresh() {
    on_dataChanged(m_index, m_role);
    // On this role the type and value cells work out anew whether they can be edited.
    on_dataChanged(m_index, model::LineAttached);
}

void StateWidgetTableItem::on_dataChanged(model::ModelIndex index, model::DataRole role) {
    if (index == m_index && role == m_role)
        setText(read(role).toString());
}

} // namespace tolvane::sdf::unitdialog
