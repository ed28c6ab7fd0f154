// The rational function's degrees and coefficients, the step function's
// counter and editors, the interval display's bar and automatic range.
#include "Host.h"
#include "plugin/gui/widgets/ValueEdit.h"
#include "zeb/qt/gui/widgets/DoubleSpinBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using namespace blockgui;
using testing::ElementsAre;
using zeb::qt::gui::widgets::DoubleSpinBox;

// The tests address widgets by their place among the children: combo box 0 is the degree of a and
// 1 that of b; editors 0 to 3 belong to a_0 to a_3 and 4 to 7 to b_0 to b_3. A change in the order
// in which the dialog creates them shifts these indices.
class RationalFunctionTest : public testing::Test {
protected:
    // Defines all eight coefficients whatever the degrees, since a degree is expressed by
    // "visible" alone: degree 1 shows powers 0 and 1. The values tell the inputs apart: a_2 holds
    // 2.5 and b_2 holds 2.25. Names in `connected` get two connected edges, the others none.
    plugin::gui::UnitWidget* open(int degreeA, int degreeB, const std::vector<std::string>& connected = {}) {
        for (const char* prefix : {"a_", "b_"})
            for (int power = 0; power <= 3; ++power) {
                const std::string name = prefix + std::to_string(power);
                const int degree = prefix[0] == 'a' ? degreeA : degreeB;
                const bool fed = std::find(connected.begin(), connected.end(), name) != connected.end();
                m_block.define(
                    fake::Input, name, Variant(power + (prefix[0] == 'a' ? 0.5 : 0.25)),
                    {{"visible", Variant(power <= degree)}, {"connected-edges", Variant(fed ? 2 : 0)}});
            }
        plugin::gui::UnitWidget* widget =
            m_block.open("u_rationalfunction_gui", "PXR Cubic Rational Function", "dialog");
        // Without this the isVisible() checks would fail for all editors, as a child of an unshown
        // window does not count as visible.
        if (widget)
            widget->show();
        return widget;
    }
    QComboBox* degree(int index) const { return m_block.widget()->findChildren<QComboBox*>().at(index); }
    DoubleSpinBox* editor(int index) const {
        return m_block.widget()->findChildren<DoubleSpinBox*>().at(index);
    }

    Block m_block;
};

TEST_F(RationalFunctionTest, TheDegreesShowTheCoefficientsInUse) {
    plugin::gui::UnitWidget* widget = open(3, 0);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(degree(0)->currentText(), QStringLiteral("<Cubic>"));
    EXPECT_EQ(degree(1)->currentText(), QStringLiteral("<Constant>"));
    // Degree 3 for a shows editors 0 to 3 and degree 0 for b shows editor 4 (b_0); 5 to 7 stay
    // hidden.
    for (int index = 0; index < 8; ++index)
        EXPECT_EQ(editor(index)->isVisible(), index <= 4) << index;
    // Editor 6 is b_2, hidden at degree 0, yet it already holds its input's value.
    EXPECT_EQ(editor(6)->value(), 2.25);
    auto* layout = static_cast<QGridLayout*>(widget->layout());
    int row = 0;
    int column = 0;
    int span = 0;
    // Both spans go into the same variable because the row is all that is checked.
    layout->getItemPosition(layout->indexOf(editor(4)), &row, &column, &span, &span);
    EXPECT_EQ(row, 6);
    const auto labels = widget->findChildren<QLabel*>();
    EXPECT_EQ(labels.at(0)->text(), QStringLiteral("<Degree A>:"));
    EXPECT_EQ(labels.at(2)->text(), QStringLiteral("<a[%1]>:").arg(0));
    EXPECT_EQ(labels.at(9)->text(), QStringLiteral("<b[%1]>:").arg(3));
    EXPECT_THAT(m_block.takeEdits(), ElementsAre());
    saveScreenshot(m_block, "rationalfunction_dialog");

    // Index 1 keeps powers 0 and 1. Going from 3 to 1 therefore writes a_2 and a_3 and leaves a_0
    // and a_1 out of the undo step.
    degree(0)->setCurrentIndex(1);
    EXPECT_THAT(m_block.takeEdits(),
                ElementsAre("gui beginTransaction <Cubic Rational Function: Change degree>",
                            "setInputProperty a_2 visible false", "setInputProperty a_3 visible false",
                            "gui endTransaction"));
    // A refresh that brings a value must not undo the change of degree: a_2 stays hidden while a_0
    // takes the new value.
    m_block.refresh({{fake::Input, "a_0", {Variant(7.0)}}});
    EXPECT_FALSE(editor(2)->isVisible());
    EXPECT_TRUE(editor(1)->isVisible());
    EXPECT_EQ(editor(0)->value(), 7.0);

    // A degree changed elsewhere is shown, not written again.
    m_block.set(fake::Input, "b_1", "visible", Variant(true));
    m_block.refresh({});
    m_block.refresh({{fake::Input, "b_1", {Variant(1.0)}}});
    EXPECT_EQ(degree(1)->currentIndex(), 1);
    EXPECT_TRUE(editor(5)->isVisible());
    // Moving the combo box from code emits the same index signal as a user's choice, so an empty
    // list shows that following an outside change does not write it back.
    EXPECT_THAT(m_block.takeEdits(), ElementsAre());
}

TEST_F(RationalFunctionTest, CoefficientsAreTypedWhileNoConnectionFeedsThem) {
    // a_1 is fed by a connection, so editor 1 is locked even though its degree shows it.
    ASSERT_NE(open(3, 3, {"a_1"}), nullptr);
    EXPECT_FALSE(editor(1)->isEnabled());
    for (int index : {0, 6}) {
        editor(index)->setFocus();
        // The selection makes the typed text replace the old number instead of being inserted into
        // it.
        editor(index)->selectAll();
        QTest::keyClicks(editor(index), QStringLiteral("-3.5"));
        QTest::keyClick(editor(index), Qt::Key_Return);
    }
    EXPECT_THAT(m_block.takeEdits(), ElementsAre("writeInput a_0 -3.5", "writeInput b_2 -3.5"));
    // The lock follows "connected-edges" at a refresh. The value brought is the 1.5 that a_1
    // already had, so the state of the editor is what changes.
    m_block.set(fake::Input, "a_1", "connected-edges", Variant(0));
    m_block.refresh({{fake::Input, "a_1", {Variant(1.5)}}});
    EXPECT_TRUE(editor(1)->isEnabled());
    EXPECT_THAT(m_block.takeEdits(), ElementsAre());
}

TEST(StepFunctionTest, TheCounterAndTheEditors) {
    Block block;
    // An empty counter value selects the page with the "n/a" label; the first number brought below
    // switches to the LCD page.
    block.define(fake::StateVariable, "counter", Variant())
        .define(fake::Input, "reset", Variant(false))
        .define(fake::Input, "interval", Variant::fromUInt32(10))
        .define(fake::Input, "step", Variant(0.5));
    plugin::gui::UnitWidget* symbol = block.open("u_stepfunction_gui", "ZEB GmbH Step Function", "schematic");
    ASSERT_NE(symbol, nullptr);
    auto* pages = block.child<QStackedWidget>();
    EXPECT_EQ(qobject_cast<QLabel*>(pages->currentWidget())->text(), QStringLiteral("<n/a>"));
    EXPECT_EQ(symbol->size(), QSize(80, 55));
    // The display has at least 5 digits and grows with the text: 1000000 needs 7, and -99999 needs
    // 6 because the minus sign takes a place. 12.5 fits into the 5.
    for (const auto& [counter, digits] :
         std::vector<std::pair<double, int>>{{0, 5}, {999, 5}, {1000000, 7}, {-99999, 6}, {12.5, 5}}) {
        block.refresh({{fake::StateVariable, "counter", {Variant(counter)}}});
        auto* display = qobject_cast<QLCDNumber*>(pages->currentWidget());
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->value(), counter);
        EXPECT_EQ(display->digitCount(), digits) << counter;
    }
    symbol->show();
    EXPECT_EQ(pages->geometry(), symbol->rect()) << "the counter fills the symbol";
    saveScreenshot(block, "stepfunction_symbol");

    block.hold(fake::StateVariable, "counter", Variant(12.5));
    plugin::gui::UnitWidget* dialog = block.open("u_stepfunction_gui", "ZEB GmbH Step Function", "dialog");
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    auto* reset = block.child<QPushButton>();
    auto* interval = block.child<QSpinBox>();
    auto* increment = block.child<DoubleSpinBox>();
    EXPECT_EQ(reset->text(), QStringLiteral("Hold in Reset"));
    EXPECT_EQ(interval->value(), 10);
    EXPECT_EQ(increment->value(), 0.5);
    EXPECT_EQ(interval->minimum(), 1);
    EXPECT_THAT(block.takeEdits(), ElementsAre());
    saveScreenshot(block, "stepfunction_dialog");

    // The button is a toggle, so two clicks write true and then false and leave the reset
    // released.
    QTest::mouseClick(reset, Qt::LeftButton);
    QTest::mouseClick(reset, Qt::LeftButton);
    interval->setFocus();
    QTest::keyClick(interval, Qt::Key_Up);
    // The spin box clamps 0 to its minimum of 1, which is why the last write is 1. The key press
    // before it stepped from 10 to 11.
    interval->setValue(0);
    EXPECT_THAT(block.takeEdits(), ElementsAre("writeInput reset true", "writeInput reset false",
                                               "writeInput interval 11", "writeInput interval 1"));
    // The input was defined as uint32, but an edit stores the spin box's int, so the type is int32
    // afterwards.
    EXPECT_EQ(block.engine.value(fake::Input, "interval").typeName(), "int32");

    // All three editors take their values from one refresh, and setting them must not count as a
    // user's edit.
    block.refresh({{fake::Input, "reset", {Variant(true)}},
                   {fake::Input, "interval", {Variant::fromUInt32(50)}},
                   {fake::Input, "step", {Variant(-2.0)}}});
    EXPECT_TRUE(reset->isChecked());
    EXPECT_EQ(interval->value(), 50);
    EXPECT_EQ(increment->value(), -2.0);
    EXPECT_THAT(block.takeEdits(), ElementsAre());
}

// Uses its own GUI callback, because this dialog takes its first values from there and not from a
// refresh.
class IntervalDisplayTest : public testing::Test {
protected:
    // The body runs after all members are built, so m_gui already exists when the delegate gets
    // its address.
    IntervalDisplayTest() { m_block.delegate.setGuiCallback(&m_gui); }
    // Members are destroyed in reverse order, m_gui before m_block. Handing the block its own
    // callback back first keeps its delegate from pointing at a destroyed object.
    ~IntervalDisplayTest() override { m_block.delegate.setGuiCallback(&m_block.gui); }

    plugin::gui::UnitWidget* open(double val, double min, double max) {
        for (const auto& [name, value] :
             {std::pair{"val", val}, std::pair{"min", min}, std::pair{"max", max}})
            m_block.define(fake::Input, name, Variant(value),
                           {{"type", Variant(std::string("double"))}, {"connected-edges", Variant(0)}});
        // Must be filled before the block is opened, since the view reads the values while it is
        // constructed.
        m_gui.m_values = {{"val", Variant(val)}, {"min", Variant(min)}, {"max", Variant(max)}};
        plugin::gui::UnitWidget* widget =
            m_block.open("u_intervaldisplay_gui", "ZEB GmbH Interval Display", "dialog");
        if (widget)
            widget->show();
        // Drops the calls recorded while opening, so that a test's first takeEdits() starts with
        // its own actions.
        m_block.takeCalls();
        return widget;
    }
    QProgressBar* bar() const { return m_block.child<QProgressBar>(); }
    // A run's refresh: the values held and brought.
    void run(const std::vector<std::pair<const char*, double>>& values) {
        std::vector<Block::History> histories;
        for (const auto& [name, value] : values) {
            m_block.hold(fake::Input, name, Variant(value));
            histories.push_back({fake::Input, name, {Variant(value)}});
        }
        // All values go into one refresh, so the widget sees them together, as after one
        // simulation step.
        m_block.refresh(histories);
    }

    // Declared before m_gui, whose initializer takes the call list from this block's engine.
    Block m_block;
    // The editor's view reads the block's values at construction.
    struct GuiValues : GuiSide {
        using GuiSide::GuiSide;
        // at() throws for a name other than "val", "min" and "max", so a further input read by the
        // view needs an entry in open().
        Variant readInput(const char* name) const override { return m_values.at(name); }
        std::map<std::string, Variant> m_values;
    } m_gui{m_block.engine.calls()};
};

TEST_F(IntervalDisplayTest, TheBarShowsWhereTheValueLies) {
    struct Case {
        double val;
        double min;
        double max;
        int position;
        int maximum;
    };
    // The position is the share of the range in ten-thousandths. 2 between 10 and 0 gives 2000, so
    // swapped limits count from the lower one. Values far outside stop at 0 or 10000. An empty
    // range, 4 to 4, has no share: the maximum is 0 and the bar stays at -1, its value when
    // nothing is set.
    for (const Case& c :
         {Case{5, 0, 10, 5000, 10000}, Case{2, 10, 0, 2000, 10000}, Case{-1e7, 0, 10, 0, 10000},
          Case{1e7, 0, 10, 10000, 10000}, Case{3, 4, 4, -1, 0}}) {
        ASSERT_NE(open(c.val, c.min, c.max), nullptr);
        EXPECT_EQ(bar()->maximum(), c.maximum);
        EXPECT_EQ(bar()->value(), c.position) << c.val << " in " << c.min << ", " << c.max;
    }
    open(5, 0, 10);
    saveScreenshot(m_block, "intervaldisplay_dialog");
    run({{"val", 7.5}});
    EXPECT_EQ(bar()->value(), 7500);
    // The stored val 7.5 and min 0 still apply: 7.5 of 20 is 0.375, hence 3750.
    run({{"max", 20}});
    EXPECT_EQ(bar()->value(), 3750) << "a refresh without \"min\" keeps the stored min";
    EXPECT_THAT(m_block.takeEdits(), ElementsAre());
}

TEST_F(IntervalDisplayTest, AutoRangeRestartsAtTheValueAndWidens) {
    ASSERT_NE(open(5, 0, 10), nullptr);
    // Found in the order val, min, max: editors 1 and 2 are the limits that the automatic range
    // takes over.
    const auto editors = m_block.widget()->findChildren<plugin::gui::widgets::ValueEdit*>();
    auto* autoRange = m_block.child<QPushButton>();
    EXPECT_EQ(autoRange->text(), QStringLiteral("<Auto range>"));
    QTest::mouseClick(autoRange, Qt::LeftButton);
    EXPECT_FALSE(editors[1]->isEnabled());
    EXPECT_FALSE(editors[2]->isEnabled());
    // The first value after switching on sets both limits, even though 6 lies inside the old range
    // 0 to 10. From then on a limit is written just when a value passes it: 4 moves min, 9 moves
    // max.
    run({{"val", 6}});
    EXPECT_THAT(m_block.takeEdits(), ElementsAre("writeInput min 6", "writeInput max 6"));
    run({{"val", 4}});
    EXPECT_THAT(m_block.takeEdits(), ElementsAre("writeInput min 4"));
    // Brings back the min written before, as a run would; this must neither write it again nor
    // unlock its editor.
    run({{"val", 9}, {"min", 4}});
    EXPECT_THAT(m_block.takeEdits(), ElementsAre("writeInput max 9"));
    EXPECT_FALSE(editors[1]->isEnabled());
    EXPECT_FALSE(editors[2]->isEnabled());

    QTest::mouseClick(autoRange, Qt::LeftButton);
    EXPECT_TRUE(editors[1]->isEnabled());
    // With the automatic range off, 100 lies far above max and still writes nothing.
    run({{"val", 100}});
    EXPECT_THAT(m_block.takeEdits(), ElementsAre());
    auto* field = qobject_cast<QLineEdit*>(editors[0]->currentWidget());
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("2.5"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_THAT(m_block.takeEdits(), ElementsAre("writeInput val 2.5"));
}

} // namespace
