// The commit model that the integer and the double spin box share: what a
// user's keys and focus changes emit, in order, and how the field looks.

#include "zeb_qt_testing/SignalLog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <zeb/qt/gui/widgets/DoubleSpinBox.h>
#include <zeb/qt/gui/widgets/SpinBox.h>

namespace {

using zeb::qt::gui::widgets::DoubleSpinBox;
using zeb::qt::gui::widgets::SpinBox;
using zeb::qt::gui::widgets::Widget;
using zeb_qt_testing::SignalLog;

// Sees the keys that reach the dialog around the field.
class KeySeen : public QObject {
public:
    QList<int> keys;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            keys << static_cast<QKeyEvent*>(event)->key();
        }
        // False lets the key go on to the window, so watching changes nothing.
        return false;
    }
};

// What a user or a caller does to a field, whatever its value type.
class FieldActions {
public:
    virtual ~FieldActions() = default;
    virtual void setValue(int value) = 0;
    virtual void directSetValue(int value) = 0;
    virtual void setMaximum(double maximum) = 0;
    virtual void type(const QString& text) = 0;
    // The default modifier applies although the override names none: the cases call through this
    // class, and default arguments follow the static type.
    virtual void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) = 0;
    virtual void leave() = 0;
};

// A dialog with the field under test and a second field to move the focus to.
template <class Box> struct CommitDialog : FieldActions {
    using Value = typename Box::ValueType;

    // Declared before the window: closing it still emits.
    SignalLog log;
    // Like the log, it outlives the window, because members are destroyed in reverse order.
    KeySeen keysSeen;
    int userTag = 0;
    QWidget window;
    Box* box = new Box(&userTag);
    QLineEdit* other = new QLineEdit;

    CommitDialog() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        // The range and the start value are set before the log is connected. directSetValue also
        // makes 7 the committed value that Escape and isModified go by.
        box->setRange(2, 100);
        box->directSetValue(Value(7));
        window.installEventFilter(&keysSeen);
        window.show();
        QApplication::setActiveWindow(&window);
        // Without an active window setFocus gives no real focus, and leave() would then cause no
        // focusOutEvent.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        box->selectAll();

        // A signal that carries another pointer than the constructor's shows in the log, as in
        // valueChanged(5,other).
        const auto tag = [this](void* userData) {
            return userData == &userTag ? QString() : QString(",other");
        };
        QObject::connect(box, qOverload<Value, void*>(&Box::valueChanged),
                         [this, tag](Value v, void* userData) {
                             // arg() writes the double 42 as 42, so both value types match the
                             // same expected text.
                             log.add(QString("valueChanged(%1%2)").arg(v).arg(tag(userData)));
                         });
        QObject::connect(box, &QAbstractSpinBox::editingFinished, [this] { log.add("editingFinished()"); });
        QObject::connect(box, qOverload<void*>(&Box::editingFinished), [this, tag](void* userData) {
            log.add(QString("editingFinished(ud%1)").arg(tag(userData)));
        });
        QObject::connect(box, &Box::lostFocus, [this] { log.add("lostFocus()"); });
    }

    void setValue(int value) override { box->setValue(Value(value)); }
    void directSetValue(int value) override { box->directSetValue(Value(value)); }
    void setMaximum(double maximum) override { box->setMaximum(maximum); }
    void type(const QString& text) override {
        // Selected first, so that the keys replace the shown text instead of adding to it.
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers) override { QTest::keyClick(box, key, modifiers); }
    void leave() override { other->setFocus(); }
    QColor base() const { return box->palette().color(QPalette::Active, QPalette::Base); }
};

// A listener connected after construction hears the base's editingFinished()
// after editingFinished(userData), which the spin box's own slot emits first.
struct CommitCase {
    const char* name;
    // What the user or the caller does to a field showing 7 in the range 2 to 100.
    std::function<void(FieldActions&)> act;
    QStringList expected;
    double valueAfter;
    Widget::DisplayStyle styleAfter;
    // Whether the last key reached the dialog.
    bool lastKeyReachesDialog;
};

// The acts see only FieldActions, so one table serves both boxes.
const std::vector<CommitCase> commitCases = {
    {"directSetValue shows without any signal",
     [](FieldActions& d) { d.directSetValue(5); },
     {},
     5,
     Widget::Normal,
     false},
    {"setValue commits with signals",
     [](FieldActions& d) { d.setValue(5); },
     {"valueChanged(5)", "editingFinished(ud)", "editingFinished()"},
     5,
     Widget::Normal,
     false},
    {"typing alone emits nothing", [](FieldActions& d) { d.type("42"); }, {}, 7, Widget::Modified, false},
    {"Return commits typed text",
     [](FieldActions& d) {
         // Typing turns the style to Modified, so SpinCommit::valueChanged leaves the commit to
         // the editingFinished that the base sends on Return. In Normal style it would emit one
         // itself and the log would show two.
         d.type("42");
         d.key(Qt::Key_Return);
     },
     {"valueChanged(42)", "editingFinished(ud)", "editingFinished()"},
     42,
     Widget::Normal,
     true},
    {"Return on unchanged text is consumed",
     [](FieldActions& d) {
         // The text reads as 7, the committed value, so keyPress accepts Return itself and neither
         // the base nor the dialog gets it.
         d.type("7");
         d.key(Qt::Key_Return);
     },
     {},
     7,
     Widget::Normal,
     false},
    {"Return after directSetValue counts the shown value as committed",
     [](FieldActions& d) {
         // This must move the committed value from 7 to 5 as well; otherwise Return would find 5
         // modified and commit it with signals.
         d.directSetValue(5);
         d.key(Qt::Key_Return);
     },
     {},
     5,
     Widget::Normal,
     false},
    {"keypad Enter on unchanged text reaches the base",
     [](FieldActions& d) {
         d.type("7");
         // keyPress holds back Key_Return only. Key_Enter goes to the base, which reports
         // valueChanged(7) although the value never left 7.
         d.key(Qt::Key_Enter, Qt::KeypadModifier);
     },
     {"valueChanged(7)", "editingFinished(ud)", "editingFinished()"},
     7,
     Widget::Normal,
     true},
    {"Escape restores the committed value and reaches the dialog",
     [](FieldActions& d) {
         d.type("42");
         // The typed 42 never became the value, so setting 7 again emits nothing; only the text
         // and the style go back.
         d.key(Qt::Key_Escape);
     },
     {},
     7,
     Widget::Normal,
     true},
    {"leaving an unchanged field reports only the focus loss",
     [](FieldActions& d) { d.leave(); },
     {"lostFocus()"},
     7,
     Widget::Normal,
     false},
    {"leaving a modified field commits",
     [](FieldActions& d) {
         d.type("42");
         // focusOut first stores the typed 42, which emits valueChanged, then lets the base's
         // focusOutEvent send editingFinished, and emits lostFocus last.
         d.leave();
     },
     {"valueChanged(42)", "editingFinished(ud)", "editingFinished()", "lostFocus()"},
     42,
     Widget::Normal,
     false},
    {"leaving a field with text out of range commits the bound",
     [](FieldActions& d) {
         // 1 can still grow into 10, so the field lets it be typed. On leaving, the base raises it
         // to 2, and editingFinished then makes 2 the committed value instead of the typed 1.
         d.type("1");
         d.leave();
     },
     {"valueChanged(2)", "editingFinished(ud)", "editingFinished()", "lostFocus()"},
     2,
     Widget::Normal,
     false},
    {"an arrow key step commits at once",
     [](FieldActions& d) { d.key(Qt::Key_Up); },
     {"valueChanged(8)", "editingFinished(ud)", "editingFinished()"},
     8,
     Widget::Normal,
     false},
    {"a bound that moves the value commits it",
     [](FieldActions& d) { d.setMaximum(5.0); },
     {"valueChanged(5)", "editingFinished(ud)", "editingFinished()"},
     5,
     Widget::Normal,
     false},
};

template <class Box> void runCommitCases() {
    for (const CommitCase& commitCase : commitCases) {
        SCOPED_TRACE(commitCase.name);
        CommitDialog<Box> dialog;
        // Signals from the setup must not count as caused by act.
        dialog.log.take();
        commitCase.act(dialog);
        EXPECT_EQ(dialog.log.take().join(" "), commitCase.expected.join(" "));
        EXPECT_EQ(dialog.box->value(), commitCase.valueAfter);
        EXPECT_EQ(dialog.box->displayStyle(), commitCase.styleAfter);
        // A Normal field must look like the untouched field beside it, which shows that the saved
        // colour came back.
        const QColor expectedBase = commitCase.styleAfter == Widget::Modified
                                        ? QColor(224, 224, 255)
                                        : dialog.other->palette().color(QPalette::Active, QPalette::Base);
        EXPECT_EQ(dialog.base(), expectedBase);
        // Any recorded key counts. The typed digits are accepted by the field, so the list stays
        // empty until a later key is passed on.
        EXPECT_EQ(!dialog.keysSeen.keys.isEmpty(), commitCase.lastKeyReachesDialog);
        // A Modified field is left out: it shows 42 while its value is still 7.
        if (commitCase.styleAfter == Widget::Normal) {
            // What the field shows is what it holds.
            EXPECT_EQ(dialog.box->text().toDouble(), dialog.box->value());
        }
    }
}

TEST(CommitModel, IntegerSpinBoxSignalSequences) {
    runCommitCases<SpinBox>();
}

TEST(CommitModel, DoubleSpinBoxSignalSequences) {
    runCommitCases<DoubleSpinBox>();
}

} // namespace
