/*
 * Wraps a QDoubleSpinBox with a caption. Slots act on the inner box, and its signals return
 * through setup(), which sends both the number and the text out as overloads of valueChanged.
 */
#include "zeb/qt/gui/widgets/LabeledDoubleSpinBox.h"

namespace zeb::qt::gui::widgets {

LabeledDoubleSpinBox::LabeledDoubleSpinBox(QWidget* parent)
    : AbstractLabeledWidget(parent), m_spinBox(new QDoubleSpinBox(this)) {
    setup();
}

LabeledDoubleSpinBox::LabeledDoubleSpinBox(const QString& text, QWidget* parent)
    : AbstractLabeledWidget(text, parent), m_spinBox(new QDoubleSpinBox(this)) {
    setup();
}

void LabeledDoubleSpinBox::setup() {
    setupLayout();
    connect(m_spinBox, &QDoubleSpinBox::valueChanged, this,
            qOverload<double>(&LabeledDoubleSpinBox::valueChanged));
    connect(m_spinBox, &QDoubleSpinBox::textChanged, this,
            qOverload<const QString&>(&LabeledDoubleSpinBox::valueChanged));
    connect(m_spinBox, &QDoubleSpinBox::editingFinished, this, &LabeledDoubleSpinBox::editingFinished);
}

QWidget* LabeledDoubleSpinBox::widget() const {
    return m_spinBox;
}

void LabeledDoubleSpinBox::setValue(double v) {
    m_spinBox->setValue(v);
}

// Empties the typed text but leaves the prefix and suffix standing.
void LabeledDoubleSpinBox::clear() {
    m_spinBox->clear();
}

void LabeledDoubleSpinBox::selectAll() {
    m_spinBox->selectAll();
}

void LabeledDoubleSpinBox::stepUp() {
    m_spinBox->stepUp();
}

void LabeledDoubleSpinBox::stepDown() {
    m_spinBox->stepDown();
}

} // namespace zeb::qt::gui::widgets
