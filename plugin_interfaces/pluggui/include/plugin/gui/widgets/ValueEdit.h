#pragma once

#include "zeb/core/variant/Variant.h"

#include <QStackedWidget>

class QComboBox;
class QLineEdit;
class QRegularExpressionValidator;

namespace plugin::gui::widgets {

namespace detail {
class IntegerValidator;
}

// Edits one value by its data type name: "float" and "double" on a number
// field, "bool" on a true/false list, "string" on a text field, and the
// integer types on an integer field that holds their whole range, 64-bit ones
// included. Doubles keep every digit; an empty value shows "n/a".
class ValueEdit : public QStackedWidget {
    Q_OBJECT

public:
    // With keyFilter set, Tab, Backtab, Return and Enter take the focus from the
    // field, which commits it.
    ValueEdit(const zeb::core::Variant& value, const QString& typeName, bool enabled, bool keyFilter,
              QWidget* parent);

    // Shows a value of the type. When the page changes, the new page's reading
    // becomes the value and is announced.
    void update(const zeb::core::Variant& value, const QString& typeName, bool enabled);
    using QStackedWidget::update;
    zeb::core::Variant getValue() const { return m_value; }
    // "float", "bool", "string" or "int", by the page shown.
    QString type() const;
    void setStringInputValidator(QRegularExpressionValidator* validator);
    void translate();

    QSize sizeHint() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void valueChanged(const zeb::core::Variant& value);
    void lostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;

private slots:
    void on_floatInput_editingFinished();
    void on_intInput_editingFinished();
    void on_boolInput_activated(int index);
    void on_stringInput_editingFinished();
    void on_editor_lostFocus();

private:
    QWidget* showValue(const zeb::core::Variant& value, const QString& typeName);
    void showInteger(const zeb::core::Variant& value, const QString& typeName);
    void setValueAndAnnounce(const zeb::core::Variant& value);

    QLineEdit* m_floatInput;
    QComboBox* m_boolInput;
    QLineEdit* m_intInput;
    QLineEdit* m_stringInput;
    detail::IntegerValidator* m_intRange;
    zeb::core::Variant m_value;
    // The type names the number and integer fields read their text as.
    QString m_floatType;
    QString m_intType;
    bool m_keyFilter;
};

} // namespace plugin::gui::widgets
