// The constant's value editor on its symbol.
#include "Host.h"
#include "plugin/gui/widgets/ValueEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using namespace blockgui;
using plugin::gui::widgets::ValueEdit;
using testing::ElementsAre;

// Each test opens the symbol with one value and type, then acts through field() and compares the
// recorded edits.
class ConstantTest : public testing::Test {
protected:
    plugin::gui::UnitWidget* open(const Variant& value, const char* type) {
        m_block.define(fake::Input, "value", value, {{"type", Variant(std::string(type))}});
        plugin::gui::UnitWidget* widget = m_block.open("u_constant_gui", "ZEB GmbH Constant", "schematic");
        m_block.takeCalls();
        return widget;
    }
    // The editor swaps its input widget with the type, so the line edit is looked up anew at each
    // call and must be visible. Gives null before the symbol is shown or while a bool is picked
    // from the combo box.
    QLineEdit* field() const {
        for (QLineEdit* line : m_block.widget()->findChildren<QLineEdit*>())
            if (line->isVisible())
                return line;
        return nullptr;
    }

    Block m_block;
};

TEST_F(ConstantTest, AnEditOnTheSymbolWritesTheValue) {
    plugin::gui::UnitWidget* widget = open(Variant(1.5), "double");
    ASSERT_NE(widget, nullptr);
    widget->show();
    EXPECT_EQ(m_block.delegate.registeredInputs(), (plugin::gui::Delegate::Registrations{{"value", 1}}));
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(field()->text(), QStringLiteral("1.5"));
    EXPECT_GE(widget->minimumWidth(), 20);
    // The symbol adds no margin of its own: its size hint is that of the editor inside.
    EXPECT_EQ(widget->sizeHint(), widget->findChild<ValueEdit*>()->sizeHint());
    EXPECT_EQ(widget->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    widget->resize(widget->sizeHint());
    saveScreenshot(m_block, "constant_schematic");

    field()->selectAll();
    QTest::keyClicks(field(), QStringLiteral("2.25"));
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_THAT(m_block.takeEdits(), ElementsAre("writeInput value 2.25"));
    EXPECT_EQ(m_block.engine.value(fake::Input, "value").typeName(), "double");
}

// During a run the symbol follows the value; a type changed elsewhere switches
// the editor. Neither, nor a refresh without a value, writes anything back.
TEST_F(ConstantTest, RefreshesShowTheValueAndWriteNothing) {
    plugin::gui::UnitWidget* widget = open(Variant(1.5), "double");
    ASSERT_NE(widget, nullptr);
    widget->show();
    // Two values arrive in one refresh; the symbol shows the later one, 4.5.
    m_block.refresh({{fake::Input, "value", {Variant(3.0), Variant(4.5)}}});
    EXPECT_EQ(field()->text(), QStringLiteral("4.5"));

    // The type is a property apart from the value, so it is changed first and the refresh then
    // brings a value that fits it.
    m_block.set(fake::Input, "value", "type", Variant(std::string("bool")));
    m_block.refresh({{fake::Input, "value", {Variant(true)}}});
    auto* choice = widget->findChild<QComboBox*>();
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(choice->isVisible());
    EXPECT_EQ(choice->currentText(), QStringLiteral("true"));

    m_block.refresh({});
    // A property history for "value" that holds no entries makes the symbol show "n/a", unlike the
    // empty refresh before it.
    m_block.delegate.historyBundle().addInputPropertyHistory("value", plugin::gui::PropertyBuffer::create());
    m_block.refresh({});
    EXPECT_EQ(field()->text(), QStringLiteral("n/a"));
    field()->setFocus();
    // Return on the placeholder must not write "n/a" or a default as the value.
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_THAT(m_block.takeEdits(), ElementsAre());

    m_block.refresh({{fake::Input, "value", {Variant(false)}}});
    EXPECT_EQ(choice->currentText(), QStringLiteral("false"));
    // "true" stands above "false" in the list, so Up selects it. This is a user's edit and is
    // written, unlike the refresh before.
    QTest::keyClick(choice, Qt::Key_Up);
    EXPECT_THAT(m_block.takeEdits(), ElementsAre("writeInput value true"));
}

} // namespace
