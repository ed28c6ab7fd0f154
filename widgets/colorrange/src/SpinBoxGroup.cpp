#include "zeb/qt/colorrangefinder/SpinBoxGroup.h"

#include "zeb/qt/translation/Manager.h"

#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <array>
#include <cmath>

namespace zeb::qt::colorrangefinder {

namespace {

QSpinBox* newHueField() {
    auto* field = new QSpinBox;
    field->setRange(0, 360);
    field->setSingleStep(10);
    field->setSuffix(QStringLiteral(" \u00B0"));
    return field;
}

QDoubleSpinBox* newPercentField() {
    auto* field = new QDoubleSpinBox;
    field->setRange(0, 100);
    field->setSingleStep(10);
    field->setDecimals(1);
    field->setSuffix(QStringLiteral(" %"));
    return field;
}

// A group box with the rows "Min:" and "Max:".
QGroupBox* newBoundsBox(QWidget* lower, QWidget* upper) {
    auto* box = new QGroupBox;
    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("Min:"), lower);
    form->addRow(QStringLiteral("Max:"), upper);
    return box;
}

// The nearest whole degree, halves upward, within the hue field's limits.
int roundedHue(double degrees, const QSpinBox& field) {
    if (!(degrees > field.minimum()))
        return field.minimum();
    if (!(degrees < field.maximum()))
        return field.maximum();
    return static_cast<int>(std::floor(degrees + 0.5));
}

} // namespace

SpinBoxGroup::SpinBoxGroup(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_hueMin(newHueField()), m_hueMax(newHueField()), m_satMin(newPercentField()),
      m_satMax(newPercentField()), m_valMin(newPercentField()), m_valMax(newPercentField()) {
    m_hueBox = newBoundsBox(m_hueMin, m_hueMax);
    m_satBox = newBoundsBox(m_satMin, m_satMax);
    m_valBox = newBoundsBox(m_valMin, m_valMax);
    auto* layout = new QBoxLayout(
        orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_hueBox);
    layout->addWidget(m_satBox);
    layout->addWidget(m_valBox);

    for (QSpinBox* field : {m_hueMin, m_hueMax}) {
        connect(field, &QSpinBox::valueChanged, this, &SpinBoxGroup::onValueChanged);
        connect(field, &QSpinBox::editingFinished, this, &SpinBoxGroup::editingFinished);
    }
    for (QDoubleSpinBox* field : {m_satMin, m_satMax, m_valMin, m_valMax}) {
        connect(field, &QDoubleSpinBox::valueChanged, this, &SpinBoxGroup::onValueChanged);
        connect(field, &QDoubleSpinBox::editingFinished, this, &SpinBoxGroup::editingFinished);
    }
    connect(&translation::Manager::singleton(), &translation::Manager::languageChanged, this,
            &SpinBoxGroup::translate);
    translate();
}

SpinBoxGroup::~SpinBoxGroup() {
    // A field being edited finishes while the children close, when this
    // object is no longer a SpinBoxGroup.
    for (QAbstractSpinBox* field :
         std::initializer_list<QAbstractSpinBox*>{m_hueMin, m_hueMax, m_satMin, m_satMax, m_valMin, m_valMax})
        disconnect(field, nullptr, this, nullptr);
}

void SpinBoxGroup::setRanges(double hueMin, double hueMax, double satMin, double satMax, double valMin,
                             double valMax) {
    if (hueMin == m_hueMin->value() && hueMax == m_hueMax->value() && satMin == m_satMin->value() &&
        satMax == m_satMax->value() && valMin == m_valMin->value() && valMax == m_valMax->value())
        return;
    {
        const std::array<QSignalBlocker, 6> blockers{QSignalBlocker(m_hueMin), QSignalBlocker(m_hueMax),
                                                     QSignalBlocker(m_satMin), QSignalBlocker(m_satMax),
                                                     QSignalBlocker(m_valMin), QSignalBlocker(m_valMax)};
        m_hueMin->setValue(roundedHue(hueMin, *m_hueMin));
        m_hueMax->setValue(roundedHue(hueMax, *m_hueMax));
        m_satMin->setValue(satMin);
        m_satMax->setValue(satMax);
        m_valMin->setValue(valMin);
        m_valMax->setValue(valMax);
    }
    emit valuesChanged();
}

int SpinBoxGroup::hueMin() const {
    return m_hueMin->value();
}

int SpinBoxGroup::hueMax() const {
    return m_hueMax->value();
}

double SpinBoxGroup::satMin() const {
    return m_satMin->value();
}

double SpinBoxGroup::satMax() const {
    return m_satMax->value();
}

double SpinBoxGroup::valMin() const {
    return m_valMin->value();
}

double SpinBoxGroup::valMax() const {
    return m_valMax->value();
}

zeb::core::IntVector SpinBoxGroup::ranges() const {
    return {hueMin(),
            hueMax(),
            static_cast<int>(satMin()),
            static_cast<int>(satMax()),
            static_cast<int>(valMin()),
            static_cast<int>(valMax())};
}

void SpinBoxGroup::translate() {
    m_hueBox->setTitle(tr("Hue"));
    m_satBox->setTitle(tr("Saturation"));
    m_valBox->setTitle(tr("Value"));
}

void SpinBoxGroup::onValueChanged() {
    emit valuesChanged();
}

} // namespace zeb::qt::colorrangefinder
