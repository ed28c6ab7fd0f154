#pragma once

#include "tolvane/sdf/model/ModelIndex.h"

#include <QTableWidget>
#include <memory>

namespace tolvane::sdf::model {
class Model;
}

namespace tolvane::sdf::unitdialog {

class StateWidgetTableItem;

// One table of a block's variables, a row each: the value and, when the
// project's skill admits the type system's features, the type. The cells
// follow the controller only while the table is shown, so that hidden tables
// cost nothing while a program runs.
class StateWidgetTable : public QTableWidget {
    Q_OBJECT

public:
    StateWidgetTable(std::shared_ptr<model::Model> controller, model::ModelIndexList rows, QWidget* parent);

    bool showsTypeColumn() const { return m_typeColumn; }

public slots:
    void translate();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QList<StateWidgetTableItem*> cells() const;

    const std::shared_ptr<model::Model> m_controller;
    const model::ModelIndexList m_rows;
    const bool m_typeColumn;
};

} // namespace tolvane::sdf::unitdialog
