/*
 * Drives a ValueEdit the way a user does: update() hands it a value and a type name, which
 * together choose the page shown, key strokes go into the visible field, and getValue() and the
 * signals give the result. The dialog tests at the end run on fake engine and GUI callbacks that
 * write to one shared call log, so the order of calls across both sides can be checked. That log
 * also fills during set-up, so it has to be cleared before the step under test.
 */
#include "plugin/gui/widgets/ValueEdit.h"

#include "GuiFakes.h"
#include "zeb_qt_testing/Application.h"
#include "plugin/gui/VariableInputOutputDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

using plugin::gui::widgets::ValueEdit;
using zeb::core::variant::Variant;

namespace {

// Gives null when the current page is not a line edit, as with the combo box of a bool. The
// callers use the result unchecked, so a text or number page must be showing first.
QLineEdit* shownField(ValueEdit& edit) {
    return qobject_cast<QLineEdit*>(edit.currentWidget());
}

// Types the text into the field shown and leaves it with Return.
void typeIntoValueEdit(ValueEdit& edit, const QString& text) {
    QLineEdit* field = shownField(edit);
    // With everything selected, the first key replaces the old text instead of adding to it.
    field->selectAll();
    // The keys arrive one at a time, so the field can refuse a single character and keep those
    // before it.
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// One row of the integer test: the value handed to update() under the type name, the text expected
// in the field, the keys then typed, and the reading afterwards. The reading differs from the keys
// where the last digit would leave the range.
struct IntegerCase {
    const char* type;
    Variant value;
    const char* shown;
    const char* typedText;
    std::string readBack;
};

class ValueEditIntegers : public ::testing::TestWithParam<IntegerCase> {};

// Each type shows and reads back the ends of its own range exactly; a value
// beyond them shows the nearest end.
TEST_P(ValueEditIntegers, ShowAndReadTheWholeRangeOfTheirType) {
    const IntegerCase& c = GetParam();
    // Starting on the string page makes the update below change both the page and the range.
    ValueEdit edit(Variant(), QStringLiteral("string"), true, false, nullptr);
    edit.show();
    edit.update(c.value, QString::fromLatin1(c.type), true);
    // The integer types of all widths report the same page type; only the range differs between
    // them.
    EXPECT_EQ(edit.type(), QStringLiteral("int"));
    EXPECT_EQ(shownField(edit)->text(), QString::fromLatin1(c.shown));
    // Created after update(), so the page change is not counted and the single signal expected
    // comes from the typing.
    QSignalSpy changes(&edit, &ValueEdit::valueChanged);
    typeIntoValueEdit(edit, QString::fromLatin1(c.typedText));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(edit.getValue().toString(), c.readBack);
}

// The values outside a range test clamping: -5 as uint64 shows 0, and 300 as uint8 shows 255. The
// keys outside a range test refusal instead: for uint8, "25" is accepted, the 6 would make 256, so
// 25 remains. Likewise "-129" stops at -12 for int8, and the last digit of 18446744073709551616 is
// dropped for uint64.
INSTANTIATE_TEST_SUITE_P(
    Types, ValueEditIntegers,
    ::testing::Values(IntegerCase{"int64", Variant::fromInt64(std::numeric_limits<std::int64_t>::min()),
                                  "-9223372036854775808", "9223372036854775807", "9223372036854775807"},
                      IntegerCase{"int64", Variant::fromUInt64(std::numeric_limits<std::uint64_t>::max()),
                                  "9223372036854775807", "-9223372036854775808", "-9223372036854775808"},
                      IntegerCase{"uint64", Variant::fromUInt64(std::numeric_limits<std::uint64_t>::max()),
                                  "18446744073709551615", "18446744073709551615", "18446744073709551615"},
                      IntegerCase{"uint64", Variant(-5), "0", "18446744073709551616", "1844674407370955161"},
                      IntegerCase{"uint32", Variant::fromUInt32(4294967295u), "4294967295", "4294967295",
                                  "4294967295"},
                      IntegerCase{"uint8", Variant(300), "255", "256", "25"},
                      IntegerCase{"int8", Variant(-300), "-128", "-129", "-12"}));

TEST(ValueEditTest, ANarrowerTypeClampsByItsOwnRangeWhateverTheFieldShowedBefore) {
    ValueEdit edit(Variant(0), QStringLiteral("int8"), true, false, nullptr);
    // If the int8 range were still in force when the value is set, 300 would come out as 127
    // instead of 255.
    edit.update(Variant(300), QStringLiteral("uint8"), true);
    EXPECT_EQ(shownField(edit)->text(), QStringLiteral("255"));
}

TEST(ValueEditTest, DoublesKeepEveryDigitAndFloatsReadDecimalCommas) {
    // The small addend sits in the twelfth decimal place, so a field that rounds to a few digits
    // would lose it.
    const double precise = 0.1 + 1e-12;
    ValueEdit edit(Variant(), QStringLiteral("string"), true, false, nullptr);
    edit.show();
    edit.update(Variant(precise), QStringLiteral("double"), true);
    EXPECT_EQ(edit.getValue().toDouble(), precise) << "visiting the field changes nothing";
    for (const double value : {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                               std::numeric_limits<double>::denorm_min()}) {
        edit.update(Variant(value), QStringLiteral("double"), true);
        // Types back the very text on display, so the shown digits alone must be enough to restore
        // the identical double, even at the largest, lowest and smallest positive values.
        typeIntoValueEdit(edit, shownField(edit)->text());
        EXPECT_EQ(edit.getValue().toDouble(), value);
    }
    edit.update(Variant(1.0f), QStringLiteral("float"), true);
    typeIntoValueEdit(edit, QStringLiteral("3,5"));
    // The type name is compared as well, because a double holding 3.5 would pass the value check
    // below.
    EXPECT_EQ(edit.getValue().typeName(), Variant(1.0f).typeName());
    EXPECT_EQ(edit.getValue().toFloat(), 3.5f);
    // Text without a number reads as zero, and the earlier 3.5 does not survive.
    typeIntoValueEdit(edit, QStringLiteral("abc"));
    EXPECT_EQ(edit.getValue().toFloat(), 0.0f);
}

TEST(ValueEditTest, APageChangeAnnouncesTheNewReadingOnce) {
    ValueEdit edit(Variant(1.5f), QStringLiteral("float"), true, false, nullptr);
    // A signal given as text is matched by its spelled signature, so the parameter type has to be
    // written just as the signal declares it. With another spelling the spy would not connect and
    // its count would stay 0.
    QSignalSpy changes(&edit, SIGNAL(valueChanged(zeb::core::Variant)));
    QSignalSpy focus(&edit, &ValueEdit::lostFocus);
    // A null value has no bool to show, so the edit falls back to the string page and reads "n/a".
    edit.update(Variant(), QStringLiteral("bool"), true);
    EXPECT_EQ(edit.type(), QStringLiteral("string"));
    EXPECT_EQ(edit.getValue().toString(), "n/a");
    edit.update(Variant(true), QStringLiteral("bool"), false);
    edit.update(Variant(false), QStringLiteral("bool"), false);
    // Float to string is the first change and string to bool the second; going from true to false
    // stays on the bool page and adds none.
    EXPECT_EQ(changes.count(), 2) << "the same page twice announces nothing";
    EXPECT_EQ(focus.count(), 2);
    // The value has still moved to false although no signal told of it, so listeners cannot rely
    // on valueChanged after an update() within one page.
    EXPECT_FALSE(edit.getValue().toBool());
    EXPECT_FALSE(edit.isEnabled());
}

TEST(ValueEditTest, ItsWordsComeFromTheCataloguesOfTheCurrentLanguage) {
    ValueEdit edit(Variant(true), QStringLiteral("bool"), true, false, nullptr);
    const auto words = [&edit] {
        // The texts are fetched on each call, since translate() changes what the combo box says.
        const auto* choice = edit.findChild<QComboBox*>();
        return QStringList{choice->itemText(0), choice->itemText(1)};
    };
    zeb_qt_testing::useLanguage(QStringLiteral("de"));
    // The test calls translate() after each change of language, before it reads the words.
    edit.translate();
    EXPECT_EQ(words(), (QStringList{QStringLiteral("wahr"), QStringLiteral("falsch")}));
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
    edit.translate();
    EXPECT_EQ(words(), (QStringList{QStringLiteral("true"), QStringLiteral("false")}));
}

TEST(ValueEditTest, TheKeyFilterTakesTheFocusOnReturnOnlyWhenAskedFor) {
    for (const bool filter : {false, true}) {
        QWidget window;
        auto* edit =
            new ValueEdit(Variant(std::string("a")), QStringLiteral("string"), true, filter, &window);
        (new QVBoxLayout(&window))->addWidget(edit);
        // A widget gets the keyboard focus only in a shown, active window, so both steps come
        // before setFocus().
        window.show();
        QApplication::setActiveWindow(&window);
        shownField(*edit)->setFocus();
        QTest::keyClick(shownField(*edit), Qt::Key_Return);
        // With the filter on, Return takes the focus from the field; without it the field keeps
        // the focus.
        EXPECT_EQ(shownField(*edit)->hasFocus(), !filter);
    }
}

class VariableDialogTest : public ::testing::Test {
protected:
    VariableDialogTest() {
        for (const char* name : {"a", "b", "c", "d"}) {
            m_engine.define(fake::Input, name, Variant(0));
            // The names are compared as strings, so "a" and "b" become visible while "c" and "d"
            // do not, which leaves two leading names in use.
            m_engine.setInputProperty(name, "visible", Variant(std::string(name) < "c"));
        }
        m_engine.calls().clear();
    }

    fake::UnitCallback m_engine;
    // Built on the engine's call list, so m_engine must be declared before it. The delegate in
    // turn takes pointers to both and comes last.
    fake::GuiUnitCallback m_gui{m_engine.calls()};
    probe::UnitDelegate m_delegate{&m_engine, &m_gui};
    QStringList m_names{"a", "b", "c", "d"};
};

TEST_F(VariableDialogTest, ShowsTheLeadingNamesInUseAndChangesThemInOneEdit) {
    plugin::gui::VariableInputDialog dialog(m_delegate, m_names, 1);
    auto* count = dialog.findChild<QSpinBox*>();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->minimum(), 1);
    EXPECT_EQ(count->maximum(), 4);
    EXPECT_EQ(count->value(), 2);
    // All four names are registered, including the two that are not visible.
    EXPECT_EQ(m_delegate.registeredInputs().size(), 4u);
    m_engine.calls().clear();
    count->setValue(3);
    // Every name is written, even those whose state stays the same, and the whole set lies inside
    // one transaction. Going from 2 to 3 changes only "c", yet four properties are set.
    EXPECT_THAT(m_engine.calls(),
                ::testing::ElementsAre("gui beginTransaction <Change number of inputs>",
                                       "setInputProperty a visible true", "setInputProperty b visible true",
                                       "setInputProperty c visible true", "setInputProperty d visible false",
                                       "gui endTransaction"));
    // Only an unbroken run from the first name counts: "b" and "c" are still visible, but without
    // "a" the run has length 0, which the minimum raises to 1.
    m_engine.setInputProperty("a", "visible", Variant(false));
    // An empty bundle is enough, because the count follows the visible properties and not the
    // histories.
    dialog.update(plugin::gui::UnitHistoryBundle());
    EXPECT_EQ(count->value(), 1) << "no leading name in use shows the minimum";
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("<Number of inputs>:"));
}

TEST_F(VariableDialogTest, RendersWithAValueEditBelow) {
    plugin::gui::VariableInputOutputDialog dialog(m_delegate, m_names, 0, {"y"}, 1);
    dialog.layout()->addWidget(new ValueEdit(Variant::fromInt64(std::numeric_limits<std::int64_t>::min()),
                                             QStringLiteral("int64"), true, false, &dialog));
    // One spin box belongs to the inputs and one to the outputs; the integer page of the ValueEdit
    // adds none.
    EXPECT_EQ(dialog.findChildren<QSpinBox*>().size(), 2);
    dialog.show();
    zeb_qt_testing::saveScreenshot(dialog, "unit_dialog_with_value_edit");
}

} // namespace
