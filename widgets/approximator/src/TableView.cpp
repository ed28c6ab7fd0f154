/*
 * Shows the points as an editable table and keeps its current cell in step with the model's
 * selection. A click goes to the model's select(), and the answering signal sets the current
 * index; as that emits no further click, the two do not chase each other.
 */
#include "zeb/qt/discreteapproximator/TableView.h"

#include "zeb/qt/discreteapproximator/ContextMenu.h"
#include "zeb/qt/discreteapproximator/Delegate.h"
#include "zeb/qt/discreteapproximator/Model.h"

#include <QMouseEvent>

namespace zeb::qt::discreteapproximator {

TableView::TableView(Model* model, QWidget* parent) : QTableView(parent), m_model(model) {
    setModel(m_model);
    setItemDelegate(new Delegate(this));
    connect(this, &QTableView::clicked, this, &TableView::on_clicked);
    connect(m_model, &Model::selectedPointChanged, this, &TableView::on_selectedPointChanged);
}

std::unique_ptr<ContextMenu> TableView::createContextMenu(const QPoint& position) {
    // Below the last row indexAt() gives an invalid index, and the menu gets row -1.
    return std::make_unique<ContextMenu>(indexAt(position).row(), m_model, this);
}

void TableView::on_clicked(const QModelIndex& index) {
    m_model->select(index);
}

void TableView::on_selectedPointChanged(const QModelIndex& index) {
    setCurrentIndex(index);
}

void TableView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        createContextMenu(event->position().toPoint())->exec(event->globalPosition().toPoint());
        // A right press leaves the current cell as it is.
        return;
    }
    QTableView::mousePressEvent(event);
}

} // namespace zeb::qt::discreteapproximator
