#pragma once

#include <QItemDelegate>

class QDoubleValidator;

namespace tolvane::variablemanager {

class Model;

// The editors of the global-variable table: a name field checked by the name
// validator, a choice of the primitive types, and a value editor that suits
// the variable's type. What an editor gives goes to the project as an undo
// command.
class TableDelegate : public QItemDelegate {
    Q_OBJECT

public:
    TableDelegate(QObject* parent, Model& model);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    QWidget* createValueEditor(QWidget* parent, const QString& typeName) const;

    Model& m_model;
    // Floating-point values in standard notation.
    QDoubleValidator* m_realValidator;
};

} // namespace tolvane::variablemanager
