#pragma once

#include "zeb/core/variant/Variant.h"

#include <QObject>
#include <QStandardItem>
#include <cstdint>

namespace mbservice_guitest {

// The roles under which the cells of the object table answer their values.
enum ModelRole {
    NameRole = Qt::UserRole + 1,
    TypeRole = Qt::UserRole + 2,
    ValueRole = Qt::UserRole + 3,
    AccessRole = Qt::UserRole + 4,
    ObjectIdRole = Qt::UserRole + 5
};

// A cell of the object table: it holds one typed value, answers it under a
// role of its own, and shows it as its display text.
class ModelItem : public QObject, public QStandardItem {
    Q_OBJECT

public:
    // Rows sort by their display texts' character codes (upper case before
    // lower case), whatever the user's locale.
    bool operator<(const QStandardItem& other) const override { return text() < other.text(); }
};

// A cell that holds a text under `role`.
template <int role> class TextModelItem : public ModelItem {
public:
    explicit TextModelItem(const QString& text) { setData(text, role); }

    QVariant data(int askedRole) const override {
        return askedRole == role ? QVariant(m_text) : QStandardItem::data(askedRole);
    }
    void setData(const QVariant& value, int givenRole) override {
        if (givenRole != role) {
            QStandardItem::setData(value, givenRole);
            return;
        }
        m_text = value.toString();
        QStandardItem::setData(m_text, Qt::DisplayRole);
        emitDataChanged();
    }

private:
    QString m_text;
};

using NameModelItem = TextModelItem<NameRole>;
using TypeModelItem = TextModelItem<TypeRole>;
using AccessModelItem = TextModelItem<AccessRole>;

class ValueModelItem : public ModelItem {
public:
    explicit ValueModelItem(const zeb::core::variant::Variant& value);

    QVariant data(int role) const override;
    // An empty value when the QVariant carries none.
    void setData(const QVariant& value, int role) override;

    const zeb::core::variant::Variant& value() const { return m_value; }

private:
    zeb::core::variant::Variant m_value;
};

class ObjectIDModelItem : public ModelItem {
public:
    explicit ObjectIDModelItem(std::uint16_t identifier);

    QVariant data(int role) const override;
    // Keeps the low 16 bits of the int given.
    void setData(const QVariant& value, int role) override;

private:
    std::uint16_t m_identifier = 0;
};

} // namespace mbservice_guitest
