/*
 * Edits a time slice as a number plus a unit and converts between the units through seconds. The
 * number in the spin box means nothing without its unit, so m_unit remembers the unit it was last
 * shown in. When the selector changes, the slot first reads the number in that old unit and then
 * shows it in the new one.
 */
#include "tolvane/gui/TimeSliceDialog.h"

#include "zeb/qt/gui/widgets/DoubleSpinBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

namespace tolvane::gui {

namespace {

// These texts are both the selector's entries and the keys of the conversions; a unit that is
// neither of the first two is handled as microseconds.
const QString unitSeconds = QStringLiteral("s");
const QString unitMilliseconds = QStringLiteral("ms");
const QString unitMicroseconds = QString::fromUtf8("µs");

} // namespace

TimeSliceDialog::TimeSliceDialog(QWidget* parent, double seconds)
    : QDialog(parent, Qt::MSWindowsFixedSizeDialogHint), m_value(new zeb::qt::gui::widgets::DoubleSpinBox),
      m_unitSelector(new QComboBox), m_unit(unitSeconds) {
    setWindowTitle(tr("Set time slice"));
    setWindowIcon(QIcon(QStringLiteral(":/tolvane_lib/icons/clock16.png")));
    m_value->setMinimum(0);
    m_value->setMaximum(10);
    m_value->setForceNonScientific(true);
    m_value->setDecimals(3);
    m_value->setFixedWidth(80);
    m_unitSelector->addItems({unitSeconds, unitMilliseconds, unitMicroseconds});
    m_unitSelector->setFixedWidth(50);
    showTimeSlice(seconds);

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setCenterButtons(true);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(m_value);
    row->addWidget(m_unitSelector);
    layout->addLayout(row);
    layout->addWidget(buttons);
    setFixedSize(layout->minimumSize().width() + 50, layout->minimumSize().height());

    // Connected after the selector is filled and the first slice shown, so neither of them starts
    // a conversion.
    connect(m_unitSelector, &QComboBox::currentTextChanged, this,
            &TimeSliceDialog::on_unitSelector_currentIndexChanged);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    m_value->setFocus(Qt::OtherFocusReason);
    m_value->selectAll();
}

util::XTime TimeSliceDialog::timeSlice() const {
    return util::XTime(toSeconds(m_unitSelector->currentText()));
}

// Takes the size without the sign and picks the unit: 0.0004 opens as 400 µs, 0.02 as 20 ms, while
// 0 and anything from 1 up open in seconds.
void TimeSliceDialog::showTimeSlice(double seconds) {
    const double length = std::fabs(seconds);
    QString unit = unitSeconds;
    if (length > 0 && length < 1)
        unit = length < 0.001 ? unitMicroseconds : unitMilliseconds;
    showInUnit(length, unit);
}

// Sets the maximum before the value, since a limit left from a larger unit would cut the number:
// 1.5 s becomes 1500 ms, far above the 10 allowed for seconds. All three maxima stand for 10 s.
void TimeSliceDialog::showInUnit(double seconds, const QString& unit) {
    if (unit == unitSeconds) {
        m_value->setMaximum(10);
        m_value->setDecimals(3);
        m_value->directSetValue(seconds);
    } else if (unit == unitMilliseconds) {
        m_value->setMaximum(10000);
        m_value->setDecimals(3);
        m_value->directSetValue(seconds * 1000);
    } else {
        m_value->setMaximum(10000000);
        m_value->setDecimals(0);
        m_value->directSetValue(seconds * 1000 * 1000);
    }
    m_unit = unit;
    // Keeps the selector from calling the slot again while it is brought in line.
    const QSignalBlocker quiet(m_unitSelector);
    m_unitSelector->setCurrentIndex(
        m_unitSelector->findText(unit, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TimeSliceDialog::on_unitSelector_currentIndexChanged(const QString& unit) {
    // The selector already shows the new unit here, so the number must be read with m_unit, which
    // changes only in showInUnit.
    showInUnit(toSeconds(m_unit), unit);
}

double TimeSliceDialog::toSeconds(const QString& unit) const {
    if (unit == unitSeconds)
        return m_value->value();
    if (unit == unitMilliseconds)
        return m_value->value() * 0.001;
    return m_value->value() * 0.000001;
}

} // namespace tolvane::gui
