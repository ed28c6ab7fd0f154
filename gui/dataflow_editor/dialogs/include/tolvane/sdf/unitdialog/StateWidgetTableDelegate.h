#pragma once

#include "tolvane/project/Pointers.h"
#include "tolvane/sdf/model/ModelIndex.h"
#include "zeb/core/variant/Variant.h"

#include <QItemDelegate>
#include <memory>

class QTableWidget;

namespace tolvane::sdf::model {
class Model;
}

namespace tolvane::sdf::unitdialog {

// Edits the cells of a block variable table: a value on a value field for
// the variable's type, a type on a list of the types it may take. Every
// change the user makes is written at once, as an undo command.
class StateWidgetTableDelegate : public QItemDelegate {
    Q_OBJECT

public:
    StateWidgetTableDelegate(std::shared_ptr<model::Model> controller, model::ModelIndexList rows,
                             QTableWidget* table);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

public slots:
    void on_valueChanged(const zeb::core::variant::Variant& value);
    void on_lostFocus();

private:
    static bool isHeldValue(const QString& held, const zeb::core::variant::Variant& value,
                            const QString& typeName);
    void writeValue(const model::ModelIndex& variable, const zeb::core::variant::Variant& value) const;
    void writeType(const model::ModelIndex& variable, const QString& typeName) const;
    // The global variable that the value of a global-variable block's
    // variable stands for; null for every other variable.
    tolvane::project::GlobalVariablePtr globalVariableOf(const model::ModelIndex& variable) const;
    // The block's name, for messages.
    std::string blockNameOf(const model::ModelIndex& variable) const;

    const std::shared_ptr<model::Model> m_controller;
    const model::ModelIndexList m_rows;
};

} // namespace tolvane::sdf::unitdialog
