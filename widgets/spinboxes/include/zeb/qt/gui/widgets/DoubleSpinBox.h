#pragma once

#include "zeb/qt/gui/widgets/ScienceSpinBox.h"
#include "zeb/qt/gui/widgets/UserData.h"
#include "zeb/qt/gui/widgets/Widget.h"

namespace zeb::qt::gui::widgets {

namespace detail {
template <class Box> class SpinCommit;
}

// A ScienceSpinBox that takes typed text over only on Return or when the user
// leaves it, as SpinBox does for integers.
class DoubleSpinBox : public ScienceSpinBox, public Widget, public UserData<void*> {
    Q_OBJECT

public:
    using Base = ScienceSpinBox;
    using ValueType = double;

    // The spin box gets its parent when it is put into a layout or widget.
    DoubleSpinBox();
    explicit DoubleSpinBox(void* userData);

    // Sets and commits the value, with signals.
    void setValue(double value);
    // A float arrives as the double of its shortest decimal text (0.1f as 0.1).
    void setValue(float value);
    // Shows a value without any signal and without restyling.
    void directSetValue(double value);
    void directSetValue(float value);
    void setMinimum(double minimum);
    void setMaximum(double maximum);
    void setRange(double minimum, double maximum);
    // The range of every finite double.
    void useMaximumRange();

signals:
    void valueChanged(double d, void* userData);
    void valueChanged(const QString& text, void* userData);
    void editingFinished(void* userData);
    void lostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private slots:
    void on_valueChanged(double value);
    void on_valueChanged(const QString& text);
    void on_editingFinished();
    void on_lineEdit_textChanged(const QString& text);

private:
    friend class detail::SpinCommit<DoubleSpinBox>;

    // The editor's text without prefix and suffix read as a number the way the
    // field shows numbers; text that does not read so gives 0.
    double typedValue() const;
    bool isModified() const;

    double m_lastValue = 0.0;
};

} // namespace zeb::qt::gui::widgets
