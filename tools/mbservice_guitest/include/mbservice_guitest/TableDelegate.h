#pragma once

#include <QItemDelegate>

class QStandardItemModel;

namespace mbservice_guitest {

// Edits the object table in place: a value editor that fits the row's data
// type, the object identifier, and a Read and a Write button per row that
// ask the window to read or write that row. A committed value edit marks the
// value cell as changed but not yet written.
class TableDelegate : public QItemDelegate {
    Q_OBJECT

public:
    // The background of a value edited but not yet written.
    static const QColor changedValueColour;

    explicit TableDelegate(QStandardItemModel* model);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

signals:
    void rowRequest(bool read, int row);

public slots:
    void on_readButton_clicked();
    void on_writeButton_clicked();

private:
    QString typeName(const QModelIndex& index) const;
    QWidget* createValueEditor(QWidget* parent, const QString& type) const;
    QWidget* createButtonRow(QWidget* parent, int row) const;

    QStandardItemModel* const m_model;
};

} // namespace mbservice_guitest
