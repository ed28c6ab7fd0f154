#pragma once

// The commit model that SpinBox and DoubleSpinBox share: typed text is taken
// over only on Return or when the field is left, every other value change
// commits at once. A Box names its Base spin box and ValueType, keeps
// m_lastValue, reads its editor with typedValue and tells isModified.

#include <QKeyEvent>
#include <QLineEdit>

namespace zeb::qt::gui::widgets::detail {

template <class Box> class SpinCommit {
public:
    using Base = typename Box::Base;
    using Value = typename Box::ValueType;

    static void connect(Box& box) {
        QLineEdit* edit = box.lineEdit();
        // The base would take typed text over while it is typed.
        edit->disconnect(SIGNAL(textChanged(QString)));
        QObject::connect(&box, &Base::valueChanged, &box, qOverload<Value>(&Box::on_valueChanged));
        QObject::connect(&box, &Base::textChanged, &box, qOverload<const QString&>(&Box::on_valueChanged));
        QObject::connect(&box, &QAbstractSpinBox::editingFinished, &box, &Box::on_editingFinished);
        QObject::connect(edit, &QLineEdit::textChanged, &box, &Box::on_lineEdit_textChanged);
    }

    static void setValue(Box& box, Value value) {
        box.Base::setValue(value);
        box.m_lastValue = box.value();
    }

    static void directSetValue(Box& box, Value value) {
        const bool wasBlocked = box.blockSignals(true);
        box.Base::setValue(value);
        // The bounded value, so that the field does not count as modified.
        box.m_lastValue = box.value();
        box.blockSignals(wasBlocked);
    }

    // Sets one bound; a value the new bound moved shows as committed.
    template <class Setter> static void setBound(Box& box, Setter setter) {
        const Value before = box.value();
        setter();
        if (box.value() != before) {
            showNormal(box);
        }
    }

    static void valueChanged(Box& box, Value value) {
        bool wasNormal = true;
        if (box.autoStyle()) {
            wasNormal = box.displayStyle() == Widget::Normal;
            box.setDisplayStyle(Widget::Normal);
        }
        emit box.valueChanged(value, box.userData());
        // A change that ends a typed edit is committed by the editingFinished
        // that follows it; any other change commits now.
        if (wasNormal) {
            emit box.QAbstractSpinBox::editingFinished();
        }
    }

    static void editingFinished(Box& box) {
        box.m_lastValue = box.value();
        showNormal(box);
        emit box.editingFinished(box.userData());
    }

    static void textEdited(Box& box) {
        if (box.autoStyle()) {
            box.setDisplayStyle(Widget::Modified);
        }
    }

    static void keyPress(Box& box, QKeyEvent* event) {
        if (event->key() == Qt::Key_Escape) {
            box.Base::setValue(box.m_lastValue);
            box.selectAll();
            showNormal(box);
            // The dialog still sees Escape and may close.
            box.Base::keyPressEvent(event);
            return;
        }
        if (event->key() == Qt::Key_Return && !box.isModified()) {
            box.selectAll();
            showNormal(box);
            event->accept();
            return;
        }
        box.Base::keyPressEvent(event);
    }

    static void focusOut(Box& box, QFocusEvent* event) {
        bool block = true;
        if (box.isModified()) {
            const Value typed = box.typedValue();
            box.m_lastValue = typed;
            box.Base::setValue(typed);
            block = false;
        } else {
            box.selectAll();
            showNormal(box);
        }
        // An unchanged field reports only that it lost the focus.
        const bool wasBlocked = box.blockSignals(block);
        box.Base::focusOutEvent(event);
        box.blockSignals(wasBlocked);
        emit box.lostFocus();
    }

private:
    static void showNormal(Box& box) {
        if (box.autoStyle()) {
            box.setDisplayStyle(Widget::Normal);
        }
    }
};

} // namespace zeb::qt::gui::widgets::detail
