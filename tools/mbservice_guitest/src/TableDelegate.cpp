#include "mbservice_guitest/TableDelegate.h"

#include "mbservice_guitest/Model.h"
#include "mbservice_guitest/ModelItems.h"
#include "zeb/core/variant/Serializer.h"
#include "zeb/qt/gui/widgets/ScienceSpinBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QValidator>
#include <cstdint>
#include <limits>
#include <map>

namespace mbservice_guitest {

using zeb::core::variant::Variant;

namespace {

const char* const delegateButtonRowProperty = "buttonRow";

struct DelegateIntegerType {
    int minimum;
    int maximum;
    Variant (*make)(int value);
};

// The integer types whose range a spin box holds, and their editors' ranges.
const std::map<QString, DelegateIntegerType>& delegateIntegerTypes() {
    static const std::map<QString, DelegateIntegerType> types{
        {QStringLiteral("int8"),
         {-128, 127, [](int value) { return Variant::fromInt8(std::int8_t(value)); }}},
        {QStringLiteral("uint8"),
         {0, 255, [](int value) { return Variant::fromUInt8(std::uint8_t(value)); }}},
        {QStringLiteral("int16"),
         {-32768, 32767, [](int value) { return Variant::fromInt16(std::int16_t(value)); }}},
        {QStringLiteral("uint16"),
         {0, 65535, [](int value) { return Variant::fromUInt16(std::uint16_t(value)); }}},
        {QStringLiteral("int32"),
         {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
          [](int value) { return Variant::fromInt32(std::int32_t(value)); }}},
    };
    return types;
}

// Decimal integers within a range wider than an int: the editor of the types
// a spin box cannot hold.
class WideIntegerValidator : public QValidator {
public:
    WideIntegerValidator(std::int64_t minimum, std::uint64_t maximum, QObject* parent)
        : QValidator(parent), m_minimum(minimum), m_maximum(maximum) {}

    State validate(QString& input, int&) const override {
        if (input.isEmpty() || (m_minimum < 0 && input == QLatin1String("-")))
            return Intermediate;
        bool ok = false;
        if (input.startsWith(QLatin1Char('-'))) {
            const qlonglong value = input.toLongLong(&ok, 10);
            return ok && m_minimum < 0 && value >= m_minimum ? Acceptable : Invalid;
        }
        const qulonglong value = input.toULongLong(&ok, 10);
        return ok && !input.startsWith(QLatin1Char('+')) && value <= m_maximum ? Acceptable : Invalid;
    }

private:
    std::int64_t m_minimum;
    std::uint64_t m_maximum;
};

struct DelegateWideIntegerType {
    std::int64_t minimum;
    std::uint64_t maximum;
};

// Edited as text and stored through the value serializer, as strings are.
const std::map<QString, DelegateWideIntegerType>& delegateWideIntegerTypes() {
    static const std::map<QString, DelegateWideIntegerType> types{
        {QStringLiteral("uint32"), {0, std::numeric_limits<std::uint32_t>::max()}},
        {QStringLiteral("int64"),
         {std::numeric_limits<std::int64_t>::min(), std::uint64_t(std::numeric_limits<std::int64_t>::max())}},
        {QStringLiteral("uint64"), {0, std::numeric_limits<std::uint64_t>::max()}},
    };
    return types;
}

} // namespace

const QColor TableDelegate::changedValueColour(255, 128, 128, 255);

TableDelegate::TableDelegate(QStandardItemModel* model) : m_model(model) {}

QString TableDelegate::typeName(const QModelIndex& index) const {
    return m_model->index(index.row(), Model::TypeColumn).data(TypeRole).toString();
}

QWidget* TableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const {
    switch (index.column()) {
    case Model::ValueColumn:
        return createValueEditor(parent, typeName(index));
    case Model::ObjectIdColumn: {
        auto* spinBox = new QSpinBox(parent);
        spinBox->setRange(1, 65535);
        return spinBox;
    }
    case Model::OperationsColumn:
        return createButtonRow(parent, index.row());
    default:
        return nullptr;
    }
}

QWidget* TableDelegate::createValueEditor(QWidget* parent, const QString& type) const {
    const auto& integers = delegateIntegerTypes();
    if (const auto integer = integers.find(type); integer != integers.end()) {
        auto* spinBox = new QSpinBox(parent);
        spinBox->setRange(integer->second.minimum, integer->second.maximum);
        return spinBox;
    }
    const auto& wideIntegers = delegateWideIntegerTypes();
    if (const auto integer = wideIntegers.find(type); integer != wideIntegers.end()) {
        auto* lineEdit = new QLineEdit(parent);
        lineEdit->setValidator(new WideIntegerValidator(integer->second.minimum, integer->second.maximum, lineEdit));
        return lineEdit;
    }
    if (type == QLatin1String("float") || type == QLatin1String("double"))
        return new zeb::qt::gui::widgets::ScienceSpinBox(parent);
    if (type == QLatin1String("bool")) {
        auto* comboBox = new QComboBox(parent);
        comboBox->addItems({QStringLiteral("true"), QStringLiteral("false")});
        return comboBox;
    }
    return new QLineEdit(parent);
}

QWidget* TableDelegate::createButtonRow(QWidget* parent, int row) const {
    auto* buttons = new QWidget(parent);
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    auto* read = new QPushButton(tr("&Read"));
    auto* write = new QPushButton(tr("&Write"));
    for (QPushButton* button : {read, write}) {
        button->setProperty(delegateButtonRowProperty, row);
        layout->addWidget(button);
    }
    connect(read, &QPushButton::clicked, this, &TableDelegate::on_readButton_clicked);
    connect(write, &QPushButton::clicked, this, &TableDelegate::on_writeButton_clicked);
    return buttons;
}

void TableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (index.column() == Model::ObjectIdColumn) {
        static_cast<QSpinBox*>(editor)->setValue(index.data(ObjectIdRole).toInt());
        return;
    }
    if (index.column() != Model::ValueColumn)
        return;
    const Variant value = index.data(ValueRole).value<Variant>();
    const QString type = typeName(index);
    if (auto* doubleSpinBox = qobject_cast<QDoubleSpinBox*>(editor))
        doubleSpinBox->setValue(value.toDouble());
    else if (auto* spinBox = qobject_cast<QSpinBox*>(editor))
        spinBox->setValue(value.toInt());
    else if (auto* comboBox = qobject_cast<QComboBox*>(editor))
        comboBox->setCurrentIndex(value.toBool() ? 0 : 1);
    else if (auto* lineEdit = qobject_cast<QLineEdit*>(editor))
        lineEdit->setText(QString::fromStdString(value.toString()));
}

void TableDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (index.column() == Model::ObjectIdColumn) {
        model->setData(index, static_cast<QSpinBox*>(editor)->value(), ObjectIdRole);
        return;
    }
    if (index.column() != Model::ValueColumn)
        return;
    const QString type = typeName(index);
    Variant value;
    if (auto* spinBox = qobject_cast<QSpinBox*>(editor)) {
        const auto& integers = delegateIntegerTypes();
        if (const auto integer = integers.find(type); integer != integers.end())
            value = integer->second.make(spinBox->value());
    } else if (auto* doubleSpinBox = qobject_cast<QDoubleSpinBox*>(editor)) {
        if (type == QLatin1String("float"))
            value = Variant::fromFloat(float(doubleSpinBox->value()));
        else if (type == QLatin1String("double"))
            value = Variant::fromDouble(doubleSpinBox->value());
    } else if (auto* comboBox = qobject_cast<QComboBox*>(editor)) {
        value = Variant::fromBool(comboBox->currentIndex() == 0);
    } else if (auto* lineEdit = qobject_cast<QLineEdit*>(editor)) {
        value = zeb::core::variant::Serializer::singleton().load(lineEdit->text().toStdString(),
                                                                 type.toStdString());
    }
    model->setData(index, QVariant::fromValue(value), ValueRole);
    model->setData(index, changedValueColour, Qt::BackgroundRole);
}

void TableDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

void TableDelegate::on_readButton_clicked() {
    emit rowRequest(true, sender()->property(delegateButtonRowProperty).toInt());
}

void TableDelegate::on_writeButton_clicked() {
    emit rowRequest(false, sender()->property(delegateButtonRowProperty).toInt());
}

} // namespace mbservice_guitest
