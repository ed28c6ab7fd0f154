#pragma once

#include "zeb/qt/gui/widgets/UserData.h"
#include "zeb/qt/gui/widgets/Widget.h"

#include <QSpinBox>

namespace zeb::qt::gui::widgets {

namespace detail {
template <class Box> class SpinCommit;
}

// An integer field that takes typed text over only on Return or when the user
// leaves it; until then its background shows that the text is not committed.
// Escape brings the last committed value back.
class SpinBox : public QSpinBox, public Widget, public UserData<void*> {
    Q_OBJECT

public:
    using Base = QSpinBox;
    using ValueType = int;

    // The spin box gets its parent when it is put into a layout or widget.
    SpinBox();
    explicit SpinBox(void* userData);

    // Sets and commits the value, with signals.
    void setValue(int value);
    // Shows a value without any signal and without restyling.
    void directSetValue(int value);
    // Bounds from any number: truncated toward zero and clamped to the int range.
    void setMinimum(double minimum);
    void setMaximum(double maximum);
    void setRange(int minimum, int maximum);

signals:
    void valueChanged(int i, void* userData);
    void valueChanged(const QString& text, void* userData);
    void editingFinished(void* userData);
    void lostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private slots:
    void on_valueChanged(int value);
    void on_valueChanged(const QString& text);
    void on_editingFinished();
    void on_lineEdit_textChanged(const QString& text);

private:
    friend class detail::SpinCommit<SpinBox>;

    void setMinimum(int minimum);
    void setMaximum(int maximum);
    // The editor's text without prefix and suffix read as a decimal integer;
    // text that does not read so gives 0.
    int typedValue() const;
    bool isModified() const;

    int m_lastValue = 0;
};

} // namespace zeb::qt::gui::widgets
