#pragma once

#include <QTableView>
#include <memory>

namespace zeb::qt::discreteapproximator {

class ContextMenu;
class Model;

// The points as a table of x and y.
class TableView : public QTableView {
    Q_OBJECT

public:
    TableView(Model* model, QWidget* parent = nullptr);

    // The menu for the row at a viewport position (-1 when there is none).
    std::unique_ptr<ContextMenu> createContextMenu(const QPoint& position);

public slots:
    void on_clicked(const QModelIndex& index);
    void on_selectedPointChanged(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    Model* m_model;
};

} // namespace zeb::qt::discreteapproximator
