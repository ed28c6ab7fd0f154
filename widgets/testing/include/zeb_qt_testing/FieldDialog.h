#pragma once

// A shown, active window holding a field and a second field to move the
// focus to, for tests that need real focus changes.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace zeb_qt_testing {

template <class Field> struct FieldDialog {
    QWidget window;
    Field* field;
    QLineEdit* other = new QLineEdit;

    explicit FieldDialog(Field* fieldToShow) : field(fieldToShow) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
    }

    // Replaces the field's text as a user does: select all, then type.
    void type(const QString& text) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    void leave() { other->setFocus(); }
};

} // namespace zeb_qt_testing
