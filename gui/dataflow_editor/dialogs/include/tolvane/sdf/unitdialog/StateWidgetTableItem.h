#pragma once

#include "tolvane/sdf/model/ModelIndex.h"

#include <QObject>
#include <QTableWidgetItem>
#include <QVariant>
#include <memory>

namespace tolvane::sdf::model {
class Model;
}

namespace tolvane::sdf::unitdialog {

// One cell of a block variable table: the text of one role of one variable
// of the controller. The table connects the cell to the controller's
// announcements only while it is shown.
class StateWidgetTableItem : public QObject, public QTableWidgetItem {
    Q_OBJECT

public:
    StateWidgetTableItem(std::shared_ptr<model::Model> controller, model::ModelIndex index,
                         model::DataRole role);

    // Reads the cell's own role and the connector's line state anew.
    void refresh();

    model::ModelIndex index() const { return m_index; }
    model::DataRole role() const { return m_role; }

public slots:
    virtual void on_dataChanged(tolvane::sdf::model::ModelIndex index, tolvane::sdf::model::DataRole role);

protected:
    QVariant read(model::DataRole role) const;
    // The cell may be edited or shows greyed out.
    void setEditable(bool editable);

    const std::shared_ptr<model::Model> m_controller;
    const model::ModelIndex m_index;
    const model::DataRole m_role;
};

} // namespace tolvane::sdf::unitdialog
