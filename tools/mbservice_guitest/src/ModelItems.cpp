#include "mbservice_guitest/ModelItems.h"

namespace mbservice_guitest {

using zeb::core::variant::Variant;

ValueModelItem::ValueModelItem(const Variant& value) {
    setData(QVariant::fromValue(value), ValueRole);
}

QVariant ValueModelItem::data(int role) const {
    return role == ValueRole ? QVariant::fromValue(m_value) : QStandardItem::data(role);
}

void ValueModelItem::setData(const QVariant& value, int role) {
    if (role != ValueRole) {
        QStandardItem::setData(value, role);
        return;
    }
    m_value = value.metaType() == QMetaType::fromType<Variant>() ? value.value<Variant>() : Variant();
    QStandardItem::setData(QString::fromStdString(m_value.toString()), Qt::DisplayRole);
    emitDataChanged();
}

ObjectIDModelItem::ObjectIDModelItem(std::uint16_t identifier) {
    setData(int(identifier), ObjectIdRole);
}

QVariant ObjectIDModelItem::data(int role) const {
    return role == ObjectIdRole ? QVariant(int(m_identifier)) : QStandardItem::data(role);
}

void ObjectIDModelItem::setData(const QVariant& value, int role) {
    if (role != ObjectIdRole) {
        QStandardItem::setData(value, role);
        return;
    }
    m_identifier = std::uint16_t(value.toInt() & 0xFFFF);
    QStandardItem::setData(QString::number(m_identifier), Qt::DisplayRole);
    emitDataChanged();
}

} // namespace mbservice_guitest
