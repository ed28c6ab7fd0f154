/*
 * Paints the id text itself, because a variant holding a DeviceTypeWrapper has no text the stock
 * delegate could show. Data of other kinds gets a fixed message instead.
 */
#include "tolvane/device/designer/NewDeviceDelegate.h"

#include "orvogen/device/model/DeviceType.h"
#include "tolvane/device/designer/DeviceTypeWrapper.h"

#include <QPainter>

namespace tolvane::device::designer {

NewDeviceDelegate::NewDeviceDelegate(QObject* parent) : QItemDelegate(parent) {}

void NewDeviceDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    painter->save();
    // QStandardItem keeps one value for EditRole and DisplayRole, so this reads what the model
    // stored under DisplayRole.
    const QVariant data = index.data(Qt::EditRole);
    QString text;
    if (!data.isValid()) {
        text = QStringLiteral("Dataset empty!");
    } else if (DeviceTypeWrapper::holds(data)) {
        text = DeviceTypeWrapper::fromVariant(data)->getXmlId().toQString();
        // The base class paint is not called, so the selection highlight has to be drawn here,
        // before the text.
        if (option.state & QStyle::State_Selected) {
            painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
            painter->setPen(option.palette.color(QPalette::HighlightedText));
        }
    } else {
        text = QStringLiteral("Unknown Type!");
    }
    painter->drawText(QRectF(option.rect), text);
    painter->restore();
}

} // namespace tolvane::device::designer
