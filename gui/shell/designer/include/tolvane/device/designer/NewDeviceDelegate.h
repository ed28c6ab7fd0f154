#pragma once

#include <QItemDelegate>

namespace tolvane::device::designer {

// Draws an item of the composed type as its type's XML id.
class NewDeviceDelegate : public QItemDelegate {
    Q_OBJECT

public:
    explicit NewDeviceDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace tolvane::device::designer
