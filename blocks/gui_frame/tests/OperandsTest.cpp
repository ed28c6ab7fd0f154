// The addition's and subtraction's dialogs: how many operands are shown, and
// their values.
#include "Host.h"
#include "zeb/qt/gui/widgets/DoubleSpinBox.h"

#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using namespace blockgui;
using testing::ElementsAre;
using zeb::qt::gui::widgets::DoubleSpinBox;

// What differs between the two dialogs; the tests are written once and take one of these as
// parameter.
struct Variadic {
    const char* library;
    const char* type;
    const char* prefix;
    int minimum;
    // The number in the label of operand 1. Subtraction starts at 2, so its eighth operand is
    // labelled 9.
    int firstLabel;
    // The angle brackets are the mark that the fake GUI side's translation puts round a text.
    const char* countLabel;
    const char* transaction;
};

const Variadic addition{"u_addition_gui",
                        "ZEB GmbH Addition",
                        "summand",
                        2,
                        1,
                        "<Number of summands>:",
                        "gui beginTransaction <Addition: Change number of summands>"};
const Variadic subtraction{"u_sub_gui",
                           "ZEB GmbH Subtraction",
                           "minuend",
                           1,
                           2,
                           "<Number of minuends>:",
                           "gui beginTransaction <Substraction: Change number of minuends>"};

class OperandsTest : public testing::TestWithParam<Variadic> {
protected:
    // Defines all eight operands before the widget is made, each with a value of its own: operand
    // 3 holds 4.5. shown and connected are lists of operand numbers counted from 1. The widget has
    // to be shown, because isVisible() is false for a child of a hidden window.
    plugin::gui::UnitWidget* open(const std::vector<int>& shown, const std::vector<int>& connected = {}) {
        const Variadic& block = GetParam();
        for (int number = 1; number <= 8; ++number) {
            const bool visible = std::find(shown.begin(), shown.end(), number) != shown.end();
            const bool fed = std::find(connected.begin(), connected.end(), number) != connected.end();
            m_block.define(fake::Input, name(number), Variant(number * 1.5),
                           {{"visible", Variant(visible)}, {"connected-edges", Variant(fed ? 1 : 0)}});
        }
        plugin::gui::UnitWidget* widget = m_block.open(block.library, block.type, "dialog");
        if (widget)
            widget->show();
        return widget;
    }
    std::string name(int number) const { return GetParam().prefix + std::to_string(number); }
    QSpinBox* count() const { return m_block.widget()->findChildren<QSpinBox*>().front(); }
    // Relies on the dialog creating its value boxes in operand order; number counts from 1.
    DoubleSpinBox* operand(int number) const {
        return m_block.widget()->findChildren<DoubleSpinBox*>().at(number - 1);
    }
    void enterCount(int value) {
        count()->setFocus();
        // Selecting the old text makes the typed digits replace it; Return ends the edit.
        count()->selectAll();
        QTest::keyClicks(count(), QString::number(value));
        QTest::keyClick(count(), Qt::Key_Return);
    }
    // The log a count change has to leave: one transaction round one property write per change, in
    // the order given. For {3, true} of the addition that write is "setInputProperty summand3
    // visible true".
    std::vector<std::string> visibleWrites(std::vector<std::pair<int, bool>> changes) const {
        std::vector<std::string> edits{GetParam().transaction};
        for (const auto& [number, visible] : changes)
            edits.push_back("setInputProperty " + name(number) + " visible " + (visible ? "true" : "false"));
        edits.push_back("gui endTransaction");
        return edits;
    }

    Block m_block;
};

TEST_P(OperandsTest, TheCountShowsTheVisibleOperandsAndChangesOnlyThoseThatDiffer) {
    plugin::gui::UnitWidget* widget = open({1, 2});
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(count()->value(), 2);
    EXPECT_EQ(count()->minimum(), GetParam().minimum);
    EXPECT_EQ(count()->maximum(), 8);
    for (int number = 1; number <= 8; ++number) {
        EXPECT_EQ(operand(number)->isVisible(), number <= 2) << number;
        // Hidden operands are filled too, so one that gets shown already has its value.
        EXPECT_EQ(operand(number)->value(), number * 1.5);
    }
    const auto labels = widget->findChildren<QLabel*>();
    EXPECT_EQ(labels.front()->text(), QString::fromLatin1(GetParam().countLabel));
    // Label 0 belongs to the count, labels 1 to 8 to the operands.
    EXPECT_EQ(labels.at(1)->text(), QStringLiteral("<op[ %1]>:").arg(GetParam().firstLabel));
    EXPECT_EQ(labels.back()->text(), QStringLiteral("<op[ %1]>:").arg(GetParam().firstLabel + 7));
    EXPECT_THAT(m_block.takeEdits(), ElementsAre()) << "opening the dialog edits nothing";
    saveScreenshot(m_block, std::string(GetParam().prefix) + "_dialog");

    enterCount(4);
    // Operands 1 and 2 are visible already and get no write.
    EXPECT_EQ(m_block.takeEdits(), visibleWrites({{3, true}, {4, true}}));
    EXPECT_EQ(count()->value(), 4);
    EXPECT_TRUE(operand(4)->isVisible());
    enterCount(2);
    EXPECT_EQ(m_block.takeEdits(), visibleWrites({{3, false}, {4, false}}));
}

TEST_P(OperandsTest, TheCountIsHowManyAreShownWhereverTheyStand) {
    ASSERT_NE(open({1, 3}, {3}), nullptr);
    EXPECT_EQ(count()->value(), 2);
    EXPECT_FALSE(operand(3)->isEnabled()) << "a connection feeds it";
    EXPECT_TRUE(operand(1)->isEnabled());
    // Going from 2 to 3 writes operand 3, although it is visible already; operand 2 stays hidden,
    // so two are shown and the count is 2 again.
    enterCount(3);
    EXPECT_EQ(m_block.takeEdits(), visibleWrites({{3, true}}));
    EXPECT_EQ(count()->value(), 2);

    // The connection goes away on the engine side. The refresh carries a value for operand 1
    // alone, yet operand 3 has to be enabled after it.
    m_block.set(fake::Input, name(3), "connected-edges", Variant(0));
    m_block.refresh({{fake::Input, name(1), {Variant(9.25)}}});
    EXPECT_TRUE(operand(3)->isEnabled());
    EXPECT_EQ(operand(1)->value(), 9.25);
    EXPECT_EQ(operand(3)->value(), 4.5) << "an operand without history keeps its value";
    EXPECT_THAT(m_block.takeEdits(), ElementsAre());
}

TEST_P(OperandsTest, AnOperandEditWritesItsInput) {
    ASSERT_NE(open({1, 2, 3, 4, 5, 6}), nullptr);
    DoubleSpinBox* sixth = operand(6);
    sixth->setFocus();
    sixth->selectAll();
    QTest::keyClicks(sixth, QStringLiteral("-7.5"));
    QTest::keyClick(sixth, Qt::Key_Return);
    EXPECT_THAT(m_block.takeEdits(), ElementsAre("writeInput " + name(6) + " -7.5"));
    // The typed text has to reach the engine as a double, the type the input was defined with.
    EXPECT_EQ(m_block.engine.value(fake::Input, name(6)).typeName(), "double");
}

INSTANTIATE_TEST_SUITE_P(Variadic, OperandsTest, testing::Values(addition, subtraction),
                         [](const testing::TestParamInfo<Variadic>& info) {
                             // summand and minuend differ and consist of letters, as test names
                             // need.
                             return std::string(info.param.prefix);
                         });

} // namespace
