#pragma once

#include <QItemDelegate>

namespace tolvane::device::designer {

// Draws and edits the value cells of the properties pane by the description
// beside them. An edited XmlId renames the type; Toplevel is chosen from True
// and False. The other properties are shown for reference only.
class PropertiesDelegate : public QItemDelegate {
    Q_OBJECT

public:
    explicit PropertiesDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The text of a value cell described by `description`.
    static QString valueText(const QString& description, const QModelIndex& index, int role);
};

} // namespace tolvane::device::designer
