/*
 * Joins the double field of ScienceSpinBox to the commit rules in detail::SpinCommit, to which the
 * setters, the key and focus handlers and the slots for value, text and end of editing pass the
 * box itself. What is special to doubles stays here: turning floats into doubles, reading the
 * typed text and deciding whether it is an edit. That decision compares the editor with
 * m_lastValue.
 */
#include "zeb/qt/gui/widgets/DoubleSpinBox.h"

#include "Affixes.h"
#include "SpinCommit.h"

#include <QLineEdit>
#include <limits>
#include <zeb/core/variant/Variant.h>

namespace zeb::qt::gui::widgets {

using DoubleSpinBoxCommit = detail::SpinCommit<DoubleSpinBox>;

namespace {

// The double of a float's shortest decimal text, so that 0.1f gives 0.1.
double doubleSpinBoxFromFloat(float value) {
    // A plain conversion would keep the float's binary error, and 0.1f would show as
    // 0.10000000149.
    const zeb::core::variant::Variant text(zeb::core::variant::Variant(value).toString());
    return text.toDouble();
}

} // namespace

DoubleSpinBox::DoubleSpinBox() : DoubleSpinBox(nullptr) {}

DoubleSpinBox::DoubleSpinBox(void* userData) : ScienceSpinBox(nullptr), UserData<void*>(userData) {
    DoubleSpinBoxCommit::connect(*this);
}

void DoubleSpinBox::setValue(double value) {
    DoubleSpinBoxCommit::setValue(*this, value);
}

void DoubleSpinBox::setValue(float value) {
    setValue(doubleSpinBoxFromFloat(value));
}

void DoubleSpinBox::directSetValue(double value) {
    DoubleSpinBoxCommit::directSetValue(*this, value);
}

void DoubleSpinBox::directSetValue(float value) {
    directSetValue(doubleSpinBoxFromFloat(value));
}

void DoubleSpinBox::setMinimum(double minimum) {
    // The base call is qualified because a plain setMinimum would call this method again without
    // end.
    DoubleSpinBoxCommit::setBound(*this, [&] { ScienceSpinBox::setMinimum(minimum); });
}

void DoubleSpinBox::setMaximum(double maximum) {
    DoubleSpinBoxCommit::setBound(*this, [&] { ScienceSpinBox::setMaximum(maximum); });
}

void DoubleSpinBox::setRange(double minimum, double maximum) {
    setMinimum(minimum);
    setMaximum(maximum);
}

void DoubleSpinBox::useMaximumRange() {
    // The lower bound is the negated maximum; numeric_limits::min() is the smallest positive
    // normal double.
    const double largest = std::numeric_limits<double>::max();
    setRange(-largest, largest);
}

double DoubleSpinBox::typedValue() const {
    return locale().toDouble(detail::withoutAffixes(lineEdit()->displayText(), prefix(), suffix()).trimmed());
}

bool DoubleSpinBox::isModified() const {
    // The shown text has fewer digits than the value: showing it unchanged is
    // no edit, or leaving the field would round the committed value.
    const QString shown = prefix() + textFromValue(m_lastValue) + suffix();
    // Both tests are needed. A third is shown as 0.333333333333, which reads as another number but
    // is the unchanged text; 5 typed over 5.0 is another text but the same number. Neither is an
    // edit.
    return lineEdit()->displayText() != shown && typedValue() != m_lastValue;
}

void DoubleSpinBox::keyPressEvent(QKeyEvent* event) {
    DoubleSpinBoxCommit::keyPress(*this, event);
}

void DoubleSpinBox::focusOutEvent(QFocusEvent* event) {
    DoubleSpinBoxCommit::focusOut(*this, event);
}

void DoubleSpinBox::on_valueChanged(double value) {
    DoubleSpinBoxCommit::valueChanged(*this, value);
}

void DoubleSpinBox::on_valueChanged(const QString& text) {
    emit valueChanged(text, userData());
}

void DoubleSpinBox::on_editingFinished() {
    DoubleSpinBoxCommit::editingFinished(*this);
}

void DoubleSpinBox::on_lineEdit_textChanged(const QString&) {
    DoubleSpinBoxCommit::textEdited(*this);
}

} // namespace zeb::qt::gui::widgets
