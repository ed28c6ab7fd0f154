#pragma once

#include "util/XTime.h"

#include <QDialog>

class QComboBox;

namespace zeb::qt::gui::widgets {
class DoubleSpinBox;
}

namespace tolvane::gui {

// The entry of a chart step's time slice, 0 to 10 s, in seconds,
// milliseconds or microseconds; it opens in the unit that shows the given
// slice best.
class TimeSliceDialog : public QDialog {
    Q_OBJECT

public:
    TimeSliceDialog(QWidget* parent, double seconds);

    // The entered time slice in the unit the selector shows.
    util::XTime timeSlice() const;

private slots:
    void on_unitSelector_currentIndexChanged(const QString& unit);

private:
    void showTimeSlice(double seconds);
    void showInUnit(double seconds, const QString& unit);
    double toSeconds(const QString& unit) const;

    zeb::qt::gui::widgets::DoubleSpinBox* m_value;
    QComboBox* m_unitSelector;
    QString m_unit;
};

} // namespace tolvane::gui
