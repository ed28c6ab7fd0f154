#pragma once

#include <QCheckBox>

namespace zeb::qt::gui::widgets {

// A check box that the mouse cannot toggle while it is read-only; the keyboard
// and setChecked still can.
class CheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit CheckBox(QWidget* parent = nullptr);
    explicit CheckBox(const QString& text, QWidget* parent = nullptr);

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

protected:
    bool hitButton(const QPoint& pos) const override;

private:
    bool m_readOnly = false;
};

} // namespace zeb::qt::gui::widgets
