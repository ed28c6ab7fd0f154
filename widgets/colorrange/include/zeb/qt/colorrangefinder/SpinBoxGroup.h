#pragma once

#include "zeb/core/Containers.h"

#include <QWidget>

class QDoubleSpinBox;
class QGroupBox;
class QSpinBox;

namespace zeb::qt::colorrangefinder {

// The six fields of a colour range: lower and upper bound of hue (degrees,
// 0 to 360), saturation and value (percent, 0 to 100, one decimal). A hue
// upper bound below the lower one means a range through 0 degrees.
class SpinBoxGroup : public QWidget {
    Q_OBJECT

public:
    // The hue, saturation and value groups side by side or stacked.
    explicit SpinBoxGroup(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~SpinBoxGroup() override;

    // Sets all six fields with one valuesChanged(), none when nothing differs.
    // Hue bounds are rounded to whole degrees (halves upward); every field
    // keeps a value to its limits.
    void setRanges(double hueMin, double hueMax, double satMin, double satMax, double valMin, double valMax);

    int hueMin() const;
    int hueMax() const;
    double satMin() const;
    double satMax() const;
    double valMin() const;
    double valMax() const;
    // Hue, saturation and value bounds in that order, percentages truncated.
    zeb::core::IntVector ranges() const;

signals:
    // Every change of any field.
    void valuesChanged();
    void editingFinished();

public slots:
    void translate();

private slots:
    void onValueChanged();

private:
    QGroupBox* m_hueBox;
    QGroupBox* m_satBox;
    QGroupBox* m_valBox;
    QSpinBox* m_hueMin;
    QSpinBox* m_hueMax;
    QDoubleSpinBox* m_satMin;
    QDoubleSpinBox* m_satMax;
    QDoubleSpinBox* m_valMin;
    QDoubleSpinBox* m_valMax;
};

} // namespace zeb::qt::colorrangefinder
