// The dialogs that show and edit values: type cast, value display, the time
// and value readings, the hold element.
#include "Host.h"
#include "plugin/gui/widgets/ValueEdit.h"

#include <QComboBox>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using namespace blockgui;
using plugin::gui::widgets::ValueEdit;
using testing::ElementsAre;

Variant text(const char* value) {
    return Variant(std::string(value));
}

// The visible field of a value editor.
QLineEdit* shownField(const ValueEdit& editor) {
    return qobject_cast<QLineEdit*>(editor.currentWidget());
}

TEST(TypeCastTest, TheDialogShowsTheTypesAndWritesNothing) {
    struct Case {
        const char* source;
        const char* destination;
        int sourceEntry;
        int destinationEntry;
    };
    for (const Case& c : {Case{"uint16", "float", 3, 8}, Case{"string", "bool", -1, 11}}) {
        Block block;
        block.define(fake::Input, "source", Variant(0), {{"type", text(c.source)}})
            .define(fake::Output, "destination", Variant(0), {{"type", text("int8")}});
        plugin::gui::UnitWidget* widget = block.open("u_typecast_gui", "ZEB GmbH Type Cast", "dialog");
        ASSERT_NE(widget, nullptr);
        const auto boxes = widget->findChildren<QComboBox*>();
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_EQ(boxes[0]->count(), 12);
        EXPECT_EQ(boxes[0]->itemText(10), QStringLiteral("fixed"));
        block.set(fake::Output, "destination", "type", text(c.destination));
        block.refresh({{fake::Output, "destination", {Variant(1)}}});
        EXPECT_EQ(boxes[0]->currentIndex(), c.sourceEntry);
        EXPECT_EQ(boxes[1]->currentIndex(), c.destinationEntry);
        EXPECT_FALSE(boxes[0]->isEnabled());
        EXPECT_FALSE(boxes[1]->isEnabled());
        EXPECT_THAT(block.takeEdits(), ElementsAre()) << "showing a type is no edit";
        const auto labels = widget->findChildren<QLabel*>();
        EXPECT_EQ(labels[0]->text(), QStringLiteral("<Source type>:"));
        EXPECT_EQ(labels[1]->text(), QStringLiteral("<Destination type>:"));
        if (c.sourceEntry == 3)
            saveScreenshot(block, "typecast_dialog");
    }
}

class ValueDisplayTest : public testing::Test {
protected:
    plugin::gui::UnitWidget* open(const char* view, const Variant& value, const char* type,
                                  const char* unit) {
        m_block.define(fake::Input, "value", value, {{"type", text(type)}, {"connected-edges", Variant(0)}})
            .define(fake::Input, "unit", text(unit), {{"connected-edges", Variant(0)}});
        plugin::gui::UnitWidget* widget = m_block.open("u_valuedisplay_gui", "ZEB GmbH Value Display", view);
        if (widget)
            widget->show();
        m_block.takeCalls();
        return widget;
    }
    // Sets the value and refreshes the symbol with it.
    QString shows(const Variant& value) {
        m_block.hold(fake::Input, "value", value);
        m_block.refresh({{fake::Input, "value", {value}}});
        m_block.takeCalls();
        return m_block.child<QLabel>()->text();
    }

    Block m_block;
};

TEST_F(ValueDisplayTest, TheSymbolNeverShowsFewerDecimals) {
    struct Case {
        const char* type;
        const char* unit;
        std::vector<std::pair<Variant, const char*>> shown;
    };
    const Case cases[] = {
        {"double",
         "V",
         {{Variant(5.0), "5.0 V"}, {Variant(3.14159), "3.14159 V"}, {Variant(2.0), "2.00000 V"}}},
        {"float", "", {{Variant(1e-10f), "0.0"}, {Variant(0.25f), "0.25"}, {Variant(1e-10f), "0.00"}}},
        {"int32", "", {{Variant(42), "42"}}},
        {"bool", "on", {{Variant(true), "true on"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_NE(open("schematic", c.shown.front().first, c.type, c.unit), nullptr);
        for (const auto& [value, shown] : c.shown)
            EXPECT_EQ(shows(value), QString::fromLatin1(shown));
    }
    auto* display = m_block.child<QLabel>();
    EXPECT_EQ(display->palette().color(QPalette::Window), QColor(216, 227, 243));
    EXPECT_GE(display->minimumWidth(), 48);
    m_block.widget()->resize(120, 50);
    saveScreenshot(m_block, "valuedisplay_symbol");
}

TEST_F(ValueDisplayTest, TheDialogWritesTheValueAndEveryKeystrokeOfTheUnit) {
    plugin::gui::UnitWidget* widget = open("dialog", Variant(1.5), "double", "V");
    ASSERT_NE(widget, nullptr);
    auto* editor = widget->findChild<ValueEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_EQ(shownField(*editor)->text(), QStringLiteral("1.5"));
    QLineEdit* unitEdit = nullptr;
    for (QLineEdit* line : widget->findChildren<QLineEdit*>())
        if (line->parent() == widget)
            unitEdit = line;
    ASSERT_NE(unitEdit, nullptr);
    EXPECT_EQ(unitEdit->text(), QStringLiteral("V"));
    saveScreenshot(m_block, "valuedisplay_dialog");

    shownField(*editor)->selectAll();
    QTest::keyClicks(shownField(*editor), QStringLiteral("7"));
    QTest::keyClick(shownField(*editor), Qt::Key_Return);
    unitEdit->selectAll();
    QTest::keyClicks(unitEdit, QStringLiteral("mA"));
    EXPECT_THAT(m_block.takeEdits(),
                ElementsAre("writeInput value 7", "writeInput unit m", "writeInput unit mA"));

    // A refresh shows what the block holds: a connected value cannot be typed,
    // a unit from elsewhere replaces the typed one. Nothing is written back.
    m_block.set(fake::Input, "value", "connected-edges", Variant(1));
    m_block.set(fake::Input, "unit", "connected-edges", Variant(1));
    m_block.set(fake::Input, "value", "type", text("bool"));
    m_block.refresh({{fake::Input, "value", {Variant(true)}}, {fake::Input, "unit", {text("km")}}});
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_EQ(editor->type(), QStringLiteral("bool"));
    EXPECT_EQ(unitEdit->text(), QStringLiteral("km"));
    EXPECT_FALSE(unitEdit->isEnabled());
    m_block.set(fake::Input, "unit", "connected-edges", Variant(0));
    m_block.refresh({{fake::Input, "unit", {text("km")}}});
    EXPECT_FALSE(unitEdit->isEnabled()) << "an unchanged unit leaves the editor alone";
    EXPECT_THAT(m_block.takeEdits(), ElementsAre());
}

// The readings show the newest value the refresh brought; nothing else.
TEST(ReadingTest, TimerDeltaTAndDeadZoneController) {
    struct Case {
        const char* library;
        const char* type;
        const char* output;
        Variant value;
        std::vector<std::pair<double, int>> displays;
    };
    const Case cases[] = {
        {"u_timer_gui", "ZEB GmbH Timer", "time", Variant::fromInt64(1234567), {{1, 3}, {235, 3}}},
        {"u_timer_gui", "ZEB GmbH Timer", "time", Variant::fromInt64(999500), {{0, 3}, {0, 3}}},
        {"u_timer_gui", "ZEB GmbH Timer", "time", Variant::fromInt64(1000000000), {{1000, 4}, {0, 3}}},
        // An hour: beyond what 32 bits of microseconds hold.
        {"u_timer_gui", "ZEB GmbH Timer", "time", Variant::fromUInt64(3600000000ull), {{3600, 4}, {0, 3}}},
        {"u_deltat_gui", "HNT DeltaT", "delta_t", Variant::fromUInt32(10000), {{10, 6}}},
        {"u_deltat_gui", "HNT DeltaT", "delta_t", Variant::fromUInt32(123), {{0.123, 5}}},
        {"u_deadzonecontroller_gui", "PXR Dead Zone Controller", "result", Variant(-2.5f), {{-2.5, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.value.toString());
        Block block;
        plugin::gui::UnitWidget* widget = block.open(c.library, c.type, "dialog");
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(block.delegate.registeredOutputs(), (plugin::gui::Delegate::Registrations{{c.output, 1}}));
        block.refresh({{fake::Output, c.output, {Variant(0), c.value}}});
        block.refresh({{fake::Output, "other", {Variant(7)}}});
        const auto displays = widget->findChildren<QLCDNumber*>();
        ASSERT_EQ(displays.size(), static_cast<qsizetype>(c.displays.size()));
        for (std::size_t index = 0; index < c.displays.size(); ++index) {
            EXPECT_DOUBLE_EQ(displays[static_cast<qsizetype>(index)]->value(), c.displays[index].first);
            EXPECT_EQ(displays[static_cast<qsizetype>(index)]->digitCount(), c.displays[index].second);
        }
        widget->show();
        widget->resize(360, 90);
        saveScreenshot(block, std::string(c.library).substr(2) + "_dialog");
        EXPECT_THAT(block.takeEdits(), ElementsAre());
    }
    Block timer;
    ASSERT_NE(timer.open("u_timer_gui", "ZEB GmbH Timer", "dialog"), nullptr);
    const auto units = timer.widget()->findChildren<QLabel*>();
    EXPECT_EQ(units[0]->text(), QStringLiteral("<s>"));
    EXPECT_EQ(units[1]->text(), QStringLiteral("<ms>"));
    Block deltaT;
    ASSERT_NE(deltaT.open("u_deltat_gui", "HNT DeltaT", "dialog"), nullptr);
    EXPECT_EQ(deltaT.child<QLabel>()->text(), QStringLiteral("ms"));
}

TEST(HoldElementTest, TheInputIsTypedWhileUnconnectedAndThePreviousValueOnlyShown) {
    Block block;
    block
        .define(fake::Input, "input", Variant(2.5f),
                {{"type", text("float")}, {"connected-edges", Variant(0)}})
        .define(fake::StateVariable, "value", Variant(1.0f), {{"type", text("float")}});
    plugin::gui::UnitWidget* widget = block.open("u_holdelement_gui", "ZEB GmbH Hold Element", "dialog");
    ASSERT_NE(widget, nullptr);
    widget->show();
    const auto editors = widget->findChildren<ValueEdit*>();
    ASSERT_EQ(editors.size(), 2);
    ValueEdit* input = editors[0];
    ValueEdit* previous = editors[1];
    EXPECT_EQ(shownField(*input)->text(), QStringLiteral("2.5"));
    EXPECT_TRUE(input->isEnabled());
    EXPECT_EQ(shownField(*previous)->text(), QStringLiteral("1"));
    EXPECT_FALSE(previous->isEnabled());
    const auto labels = widget->findChildren<QLabel*>();
    EXPECT_EQ(labels[0]->text(), QStringLiteral("<in>:"));
    EXPECT_EQ(labels[1]->text(), QStringLiteral("<Previous value>:"));
    saveScreenshot(block, "holdelement_dialog");
    block.takeCalls();

    shownField(*input)->selectAll();
    QTest::keyClicks(shownField(*input), QStringLiteral("4.75"));
    QTest::keyClick(shownField(*input), Qt::Key_Return);
    EXPECT_THAT(block.takeEdits(), ElementsAre("writeInput input 4.75"));

    block.set(fake::Input, "input", "connected-edges", Variant(1));
    for (float kept : {3.0f, 4.0f}) {
        block.refresh({{fake::StateVariable, "value", {Variant(kept)}}});
        EXPECT_EQ(shownField(*previous)->text(), QString::number(kept));
        EXPECT_FALSE(previous->isEnabled());
    }
    EXPECT_FALSE(input->isEnabled());
    EXPECT_EQ(shownField(*input)->text(), QStringLiteral("4.75"))
        << "without a history the current value shows";
    EXPECT_THAT(block.takeEdits(), ElementsAre());
}

} // namespace
