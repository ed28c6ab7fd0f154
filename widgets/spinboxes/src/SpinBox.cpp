/*
 * Fits an integer Qt spin box to the shared commit model. Value setters, double bounds, key
 * presses, focus changes and the base's signals go to SpinCommit, which in turn asks the box for
 * typedValue and isModified. m_lastValue is the state they share: the value that typed text is
 * compared with. The constructor makes the connections, so the model works from the start.
 */
#include "zeb/qt/gui/widgets/SpinBox.h"

#include "Affixes.h"
#include "SpinCommit.h"

#include <QLineEdit>
#include <cmath>
#include <limits>
#include <optional>

namespace zeb::qt::gui::widgets {

using SpinBoxCommit = detail::SpinCommit<SpinBox>;

namespace {

// Truncates toward zero into the int range; NaN names no bound.
std::optional<int> spinBoxIntBound(double x) {
    if (std::isnan(x)) {
        return std::nullopt;
    }
    if (x <= std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    if (x >= std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    // Both ends are handled above, infinities included, because casting an out-of-range double to
    // int is undefined. 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(x);
}

} // namespace

SpinBox::SpinBox() : SpinBox(nullptr) {}

SpinBox::SpinBox(void* userData) : QSpinBox(nullptr), UserData<void*>(userData) {
    SpinBoxCommit::connect(*this);
}

void SpinBox::setValue(int value) {
    SpinBoxCommit::setValue(*this, value);
}

void SpinBox::directSetValue(int value) {
    SpinBoxCommit::directSetValue(*this, value);
}

void SpinBox::setMinimum(double minimum) {
    if (const auto bound = spinBoxIntBound(minimum)) {
        // The int argument selects the int overload, which sets Qt's bound; with a double this
        // would call itself without end.
        SpinBoxCommit::setBound(*this, [&] { setMinimum(*bound); });
    }
}

void SpinBox::setMaximum(double maximum) {
    if (const auto bound = spinBoxIntBound(maximum)) {
        SpinBoxCommit::setBound(*this, [&] { setMaximum(*bound); });
    }
}

void SpinBox::setRange(int minimum, int maximum) {
    setMinimum(minimum);
    setMaximum(maximum);
}

void SpinBox::setMinimum(int minimum) {
    QSpinBox::setMinimum(minimum);
}

void SpinBox::setMaximum(int maximum) {
    QSpinBox::setMaximum(maximum);
}

int SpinBox::typedValue() const {
    // toInt gives 0 for text that is no number, so an emptied field reads as 0.
    return detail::withoutAffixes(lineEdit()->displayText(), prefix(), suffix()).trimmed().toInt();
}

bool SpinBox::isModified() const {
    return typedValue() != m_lastValue;
}

void SpinBox::keyPressEvent(QKeyEvent* event) {
    SpinBoxCommit::keyPress(*this, event);
}

void SpinBox::focusOutEvent(QFocusEvent* event) {
    SpinBoxCommit::focusOut(*this, event);
}

void SpinBox::on_valueChanged(int value) {
    SpinBoxCommit::valueChanged(*this, value);
}

void SpinBox::on_valueChanged(const QString& text) {
    emit valueChanged(text, userData());
}

void SpinBox::on_editingFinished() {
    SpinBoxCommit::editingFinished(*this);
}

void SpinBox::on_lineEdit_textChanged(const QString&) {
    SpinBoxCommit::textEdited(*this);
}

} // namespace zeb::qt::gui::widgets
