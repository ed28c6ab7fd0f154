/*
 * Shows a Variant in one of four stacked fields and turns the user's edit back into a Variant.
 * update() has showValue() fill the field that suits the type name, stores the value and, when the
 * visible page changes, runs that page's finish handler. Those handlers read the field's text or
 * index, store the result in m_value and emit valueChanged. The type name last shown is kept in
 * m_floatType or m_intType, since a field's text alone cannot tell float from double or int32 from
 * uint64.
 */
#include "plugin/gui/widgets/ValueEdit.h"

#include "IntegerValidator.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace plugin::gui::widgets {

using zeb::core::variant::Variant;

namespace {

// The minimum is signed and the maximum unsigned so that one row type can hold both the lowest
// int64 and the highest uint64.
struct ValueEditIntegerType {
    const char* name;
    std::int64_t minimum;
    std::uint64_t maximum;
};

constexpr ValueEditIntegerType valueEditIntegerTypes[] = {
    {"int8", INT8_MIN, INT8_MAX},    {"uint8", 0, UINT8_MAX},         {"int16", INT16_MIN, INT16_MAX},
    {"uint16", 0, UINT16_MAX},       {"int32", INT32_MIN, INT32_MAX}, {"uint32", 0, UINT32_MAX},
    {"int64", INT64_MIN, INT64_MAX}, {"uint64", 0, UINT64_MAX},
};

const ValueEditIntegerType* findValueEditIntegerType(const QString& typeName) {
    for (const ValueEditIntegerType& type : valueEditIntegerTypes)
        if (typeName == QLatin1String(type.name))
            return &type;
    return nullptr;
}

// The integer field's text as a value of its type: the 64-bit types and
// uint32 keep their own, the narrower ones travel as int.
Variant valueEditIntegerValue(const QString& text, const QString& typeName) {
    // The Qt conversions return 0 for text that is not a number or does not fit, so an empty field
    // yields 0.
    const QString trimmed = text.trimmed();
    if (typeName == QLatin1String("uint64"))
        return Variant::fromUInt64(trimmed.toULongLong());
    if (typeName == QLatin1String("uint32"))
        return Variant::fromUInt32(static_cast<std::uint32_t>(trimmed.toULongLong()));
    if (typeName == QLatin1String("int64"))
        return Variant::fromInt64(trimmed.toLongLong());
    return Variant::fromInt(trimmed.toInt());
}

// A value in the range [minimum, maximum], read exactly whatever its own type.
QString valueEditClampedText(const Variant& value, std::int64_t minimum, std::uint64_t maximum) {
    // The double is used for its sign alone, as it would lose digits above 2^53. For int8, -200
    // becomes max(-200, -128) = -128; for uint8, 300 becomes min(300, 255) = 255 and -5 becomes 0.
    if (value.toDouble() < 0)
        return QString::number(std::max<std::int64_t>(value.toInt64(), minimum));
    return QString::number(std::min<std::uint64_t>(value.toUInt64(), maximum));
}

bool isDoubleType(const QString& typeName) {
    return typeName == QLatin1String("double");
}

} // namespace

ValueEdit::ValueEdit(const Variant& value, const QString& typeName, bool enabled, bool keyFilter,
                     QWidget* parent)
    : QStackedWidget(parent), m_floatInput(new QLineEdit(this)), m_boolInput(new QComboBox(this)),
      m_intInput(new QLineEdit(this)), m_stringInput(new QLineEdit(this)),
      m_intRange(new detail::IntegerValidator(m_intInput)), m_value(value), m_keyFilter(keyFilter) {
    m_boolInput->setEditable(false);
    // Two blank items reserve index 0 for true and 1 for false; translate() can only set the text
    // of items that exist.
    m_boolInput->addItem(QString());
    m_boolInput->addItem(QString());
    m_intInput->setValidator(m_intRange);
    m_intInput->setText(QStringLiteral("0"));
    m_stringInput->setEnabled(false);
    for (QWidget* page : {static_cast<QWidget*>(m_floatInput), static_cast<QWidget*>(m_boolInput),
                          static_cast<QWidget*>(m_intInput), static_cast<QWidget*>(m_stringInput)}) {
        addWidget(page);
        page->installEventFilter(this);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

    connect(m_floatInput, &QLineEdit::editingFinished, this, &ValueEdit::on_floatInput_editingFinished);
    connect(m_intInput, &QLineEdit::editingFinished, this, &ValueEdit::on_intInput_editingFinished);
    connect(m_boolInput, &QComboBox::activated, this, &ValueEdit::on_boolInput_activated);
    connect(m_stringInput, &QLineEdit::editingFinished, this, &ValueEdit::on_stringInput_editingFinished);
    translate();
    // The float page, added first, is current at this point, so a float or double is stored
    // quietly, while another type switches the page and runs its handler. No caller can be
    // connected to valueChanged yet.
    update(value, typeName, enabled);
}

// A page change makes the new page's handler read its field back, so m_value ends up as what the
// field holds and valueChanged is emitted. On an unchanged page the value is stored without a
// signal.
void ValueEdit::update(const Variant& value, const QString& typeName, bool enabled) {
    QWidget* page = showValue(value, typeName);
    m_value = value;
    setEnabled(enabled);
    if (page == currentWidget())
        return;
    setCurrentWidget(page);
    if (page == m_floatInput)
        on_floatInput_editingFinished();
    else if (page == m_boolInput)
        on_boolInput_activated(m_boolInput->currentIndex());
    else if (page == m_stringInput)
        on_stringInput_editingFinished();
    else
        on_intInput_editingFinished();
}

// Fills a field and returns its page without switching to it, so update() can still compare it
// with the current page. Emptiness is tested before the type name, and a name that matches none of
// the branches ends up in the integer field.
QWidget* ValueEdit::showValue(const Variant& value, const QString& typeName) {
    if (value.isEmpty()) {
        m_stringInput->setText(tr("n/a"));
        return m_stringInput;
    }
    if (typeName == QLatin1String("float") || isDoubleType(typeName)) {
        m_floatType = typeName;
        m_floatInput->setEnabled(true);
        // A double shows the fewest digits that read back as the same double.
        m_floatInput->setText(isDoubleType(typeName)
                                  ? QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest)
                                  : QString::number(value.toFloat(), 'g', 7));
        return m_floatInput;
    }
    if (typeName == QLatin1String("bool")) {
        const QSignalBlocker quiet(m_boolInput);
        m_boolInput->setCurrentIndex(value.toBool() ? 0 : 1);
        return m_boolInput;
    }
    if (typeName == QLatin1String("string")) {
        m_stringInput->setEnabled(true);
        m_stringInput->setText(QString::fromStdString(value.toString()));
        return m_stringInput;
    }
    showInteger(value, typeName);
    return m_intInput;
}

// The limits come first, so that a value is clamped by its own type's range
// only, whatever type the field showed before.
void ValueEdit::showInteger(const Variant& value, const QString& typeName) {
    // An unknown name keeps the previous limits and m_intType: after a uint8, the value 300 under
    // such a name shows as 255.
    if (const ValueEditIntegerType* type = findValueEditIntegerType(typeName)) {
        m_intRange->setRange(type->minimum, type->maximum);
        m_intType = typeName;
    }
    m_intInput->setText(valueEditClampedText(value, m_intRange->minimum(), m_intRange->maximum()));
}

// Names the visible page, not the exact type given to update(): double reports float, and uint8
// reports int.
QString ValueEdit::type() const {
    if (currentWidget() == m_floatInput)
        return QStringLiteral("float");
    if (currentWidget() == m_boolInput)
        return QStringLiteral("bool");
    if (currentWidget() == m_stringInput)
        return QStringLiteral("string");
    return QStringLiteral("int");
}

void ValueEdit::setStringInputValidator(QRegularExpressionValidator* validator) {
    m_stringInput->setValidator(validator);
}

void ValueEdit::translate() {
    m_boolInput->setItemText(0, tr("true"));
    m_boolInput->setItemText(1, tr("false"));
}

QSize ValueEdit::sizeHint() const {
    return QSize(60, 20);
}

// The value is stored before the signal so that a slot reading the editor back finds the new one.
void ValueEdit::setValueAndAnnounce(const Variant& value) {
    m_value = value;
    emit valueChanged(m_value);
}

// Text that does not read as a number gives 0; a decimal comma reads as a point.
void ValueEdit::on_floatInput_editingFinished() {
    // All commas are replaced, so 1,5 reads as 1.5, but 1,234.5 turns into 1.234.5 and gives 0.
    const QString text = m_floatInput->text().replace(QLatin1Char(','), QLatin1Char('.'));
    if (isDoubleType(m_floatType))
        setValueAndAnnounce(Variant::fromDouble(text.toDouble()));
    else
        setValueAndAnnounce(Variant::fromFloat(text.toFloat()));
}

// lostFocus is left to eventFilter(), which sees FocusOut before the line edit does; on leaving
// the field, lostFocus thus comes ahead of valueChanged.
void ValueEdit::on_intInput_editingFinished() {
    setValueAndAnnounce(valueEditIntegerValue(m_intInput->text(), m_intType));
}

void ValueEdit::on_boolInput_activated(int index) {
    setValueAndAnnounce(Variant::fromBool(index == 0));
    emit lostFocus();
}

void ValueEdit::on_stringInput_editingFinished() {
    setValueAndAnnounce(Variant::fromStdString(m_stringInput->text().toStdString()));
    emit lostFocus();
}

void ValueEdit::on_editor_lostFocus() {
    emit lostFocus();
}

void ValueEdit::focusInEvent(QFocusEvent* event) {
    if (QWidget* page = currentWidget())
        page->setFocus(Qt::OtherFocusReason);
    QStackedWidget::focusInEvent(event);
}

// The integer field's leaving is announced as the editor's; the keys that end
// an edit take the focus away only when the caller asked for it. Nothing is
// consumed.
bool ValueEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_intInput && event->type() == QEvent::FocusOut)
        on_editor_lostFocus();
    if (m_keyFilter && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Clearing the focus makes a line edit report editingFinished, which commits its text.
            if (QWidget* page = currentWidget())
                page->clearFocus();
            break;
        default:
            break;
        }
    }
    return QStackedWidget::eventFilter(watched, event);
}

} // namespace plugin::gui::widgets
