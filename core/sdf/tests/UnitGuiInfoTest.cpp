/*
 * Checks how the GUI part of a unit description ends up in the information held by the loaded
 * actor type and its connectors. Small string helpers build XML fragments, and the fixture puts
 * them into one fixed unit, writes it to a file, loads it through the registry and returns the
 * registered type for the tests to read. Tests that look at messages create the CapturedLog first,
 * since the messages arise during the load.
 */
#include "SdfTestSupport.h"
#include "orvogen/sdf/ActorTypeInfo.h"
#include "util/Side.h"

#include <gtest/gtest.h>

namespace {

using namespace sdf_testing;
using orvogen::sdf::ActorType;
using orvogen::sdf::ConnectorTypeInfo;

// The attributes are pasted in as raw XML, so a test can omit one, leave it empty or spell it
// oddly. Nothing is escaped.
std::string layout(const std::string& name, const std::string& attributes) {
    return "<unit:layout unit:varname=\"" + name + "\" " + attributes + "/>";
}

std::string side(const std::string& name, const std::string& sideText) {
    return layout(name, "unit:side=\"" + sideText + "\"");
}

std::string guiInfo(const std::string& content) {
    return "<unit:guiinfo>" + content + "</unit:guiinfo>";
}

std::string connectorLayout(const std::string& inputs, const std::string& outputs) {
    return "<unit:connectors><unit:in>" + inputs + "</unit:in><unit:out>" + outputs +
           "</unit:out></unit:connectors>";
}

std::string info(const std::string& name, const std::string& description) {
    return "<unit:info unit:varname=\"" + name + "\"><unit:description>" + description +
           "</unit:description></unit:info>";
}

// A unit with inputs i1..i3, outputs o1..o3 and the state variable s.
class UnitGuiInfo : public UnitLibrary {
protected:
    // The file name and the id X are fixed, so call this once per test: a second unit with a
    // registered id is dropped. The result is null when the unit was not registered.
    std::shared_ptr<ActorType> load(const std::string& gui) {
        const std::string inputs =
            connector("i1", "int16") + connector("i2", "int16") + connector("i3", "int16");
        const std::string outputs =
            connector("o1", "bool") + connector("o2", "bool") + connector("o3", "bool");
        writeUnit("x.unit", unitDocument(unitType("X", inputs, outputs, stateVariable("s", "float"), gui)));
        m_registry.loadActorTypes(m_tree.path());
        return registered("X");
    }

    // Looks among the inputs only and dereferences without a check, so the name must be one of i1
    // to i3. The caller keeps the unit alive while using the reference.
    static const ConnectorTypeInfo& in(const std::shared_ptr<ActorType>& unit, const std::string& name) {
        return *unit->getInConnectorType(name)->getInfo();
    }
    static const ConnectorTypeInfo& out(const std::shared_ptr<ActorType>& unit, const std::string& name) {
        return *unit->getOutConnectorType(name)->getInfo();
    }
};

// The counter belongs to the literal side text and runs on from inputs to outputs. For left, i1,
// i3, o1 and o3 get 0, 1, 2 and 3; right starts at 0 with o2. The capitalised Left is no known
// side: i2 stays undefined, causes no message and uses up no number of left.
TEST_F(UnitGuiInfo, PositionsCountPerSideTextAcrossInputsAndOutputs) {
    const CapturedLog log;
    const auto unit =
        load(guiInfo(connectorLayout(side("i1", "left") + side("i2", "Left") + side("i3", "left"),
                                     side("o1", "left") + side("o2", "right") + side("o3", "left"))));
    ASSERT_TRUE(unit);
    EXPECT_TRUE(log.complaints().empty());

    const struct {
        const ConnectorTypeInfo& info;
        int side;
        unsigned int position;
    } expected[] = {
        {in(unit, "i1"), util::Left, 0},   {in(unit, "i2"), util::UndefinedSide, 0},
        {in(unit, "i3"), util::Left, 1},   {out(unit, "o1"), util::Left, 2},
        {out(unit, "o2"), util::Right, 0}, {out(unit, "o3"), util::Left, 3},
    };
    for (const auto& connector : expected) {
        EXPECT_EQ(connector.info.getSide(), connector.side);
        EXPECT_EQ(connector.info.getPosition(), connector.position);
    }
}

TEST_F(UnitGuiInfo, OnlyTheExactTextHiddenHides) {
    // The two attributes are independent: i2 is hidden but keeps its value display, i3 is the
    // reverse. The other texts used here, Hidden, HIDDEN and the empty one, count as shown.
    const auto unit = load(guiInfo(connectorLayout(
        side("i1", "top") + layout("i2", "unit:display=\"hidden\" unit:valueDisplay=\"Hidden\"") +
            layout("i3", "unit:display=\"\" unit:valueDisplay=\"hidden\""),
        layout("o1", "unit:display=\"HIDDEN\" unit:side=\"bottomRight\""))));
    ASSERT_TRUE(unit);

    EXPECT_TRUE(in(unit, "i1").isVisible());
    EXPECT_TRUE(in(unit, "i1").isValueDisplayed());
    EXPECT_FALSE(in(unit, "i2").isVisible());
    EXPECT_TRUE(in(unit, "i2").isValueDisplayed());
    EXPECT_TRUE(in(unit, "i3").isVisible());
    EXPECT_FALSE(in(unit, "i3").isValueDisplayed());
    EXPECT_TRUE(out(unit, "o1").isVisible());
    EXPECT_EQ(out(unit, "o1").getSide(), util::BottomRight);
    EXPECT_EQ(in(unit, "i1").getSide(), util::Top);
    // Entries without a side count on the empty side text.
    EXPECT_EQ(in(unit, "i2").getPosition(), 0u);
    // i1 is counted under top, so it does not shift i2 and i3, which get 0 and 1.
    EXPECT_EQ(in(unit, "i3").getPosition(), 1u);
}

// A connector is looked up only in the direction its entry stands in: o1 is no input, i2 no
// output, and the state variable s is neither.
TEST_F(UnitGuiInfo, EntriesForUnknownConnectorsAreReportedAndSkipped) {
    const CapturedLog log;
    const auto unit =
        load(guiInfo(connectorLayout(side("s", "left") + side("o1", "left") + side("i1", "left"),
                                     side("i2", "right") + side("o1", "right"))));
    ASSERT_TRUE(unit);

    EXPECT_EQ(
        log.complaints(),
        (std::vector<std::string>{
            "Warning: Unknown input connector \"s\" referenced in GUI specification of actor type \"X\"",
            "Warning: Unknown input connector \"o1\" referenced in GUI specification of actor type \"X\"",
            "Warning: Unknown output connector \"i2\" referenced in GUI specification of actor type \"X\""}));
    // Skipped entries take no position: i1 is the third left entry but gets 0, and o1 gets 0
    // although i2 stood before it on the right.
    EXPECT_EQ(in(unit, "i1").getPosition(), 0u);
    EXPECT_EQ(out(unit, "o1").getSide(), util::Right);
    EXPECT_EQ(out(unit, "o1").getPosition(), 0u);
    EXPECT_EQ(in(unit, "i2").getSide(), util::UndefinedSide);
}

// Counting goes by entry, not by connector. Left runs i1, i2, o1 as 0, 1, 2 and right runs i1, o2
// as 0, 1. The later entry moves i1 to the right, but the 0 it took on the left is not given back.
TEST_F(UnitGuiInfo, AConnectorListedTwiceTakesItsLaterEntryAndBothEntriesCount) {
    const auto unit = load(guiInfo(connectorLayout(
        side("i1", "left") + side("i2", "left") + layout("i1", "unit:side=\"right\" unit:display=\"hidden\""),
        side("o1", "left") + side("o2", "right"))));
    ASSERT_TRUE(unit);

    EXPECT_EQ(in(unit, "i1").getSide(), util::Right);
    EXPECT_EQ(in(unit, "i1").getPosition(), 0u);
    EXPECT_FALSE(in(unit, "i1").isVisible());
    EXPECT_EQ(in(unit, "i2").getPosition(), 1u);
    EXPECT_EQ(out(unit, "o1").getPosition(), 2u);
    EXPECT_EQ(out(unit, "o2").getPosition(), 1u);
}

// The second description changes only what it names: the name, the icon and the text of i2. The
// schematic icon, i1, o1 and s keep what the first one gave. The entry for i3 stands under state
// and so does not reach the input i3.
TEST_F(UnitGuiInfo, LaterDescriptionsOverrideWhatTheyGive) {
    const auto unit = load(guiInfo(
        connectorLayout("", "") + "<unit:state><unit:layout unit:varname=\"s\"/></unit:state>" +
        "<unit:description><unit:name>First</unit:name><unit:icon unit:filename=\"a.png\"/>"
        "<unit:schematicIcon unit:filename=\"icons/a-s.png\"/>"
        "<unit:connectors><unit:in>" +
        info("i1", "first input") + info("o1", "no input") + info("i2", "replaced") + "</unit:in><unit:out>" +
        info("o1", "first output") + "<unit:info unit:varname=\"o2\"/>" +
        "</unit:out></unit:connectors><unit:state>" + info("s", "memory") + info("i3", "no state") +
        "</unit:state></unit:description>"
        "<unit:description><unit:icon unit:filename=\"b.png\"/><unit:name>Second</unit:name>"
        "<unit:connectors><unit:in>" +
        info("i2", "second input") + "</unit:in><unit:out/></unit:connectors></unit:description>" +
        "<unit:annotations><kv:item kv:key=\"category\" kv:value=\"Math\"><kv:item kv:key=\"sub\"/></kv:item>"
        "<kv:item kv:key=\"order\" kv:value=\"3\"/></unit:annotations>"));
    ASSERT_TRUE(unit);

    const orvogen::sdf::ActorTypeInfo& typeInfo = *unit->getTypeInfo();
    EXPECT_EQ(typeInfo.getName(), util::XmlString("Second"));
    EXPECT_EQ(typeInfo.getIcon(), std::filesystem::path("b.png"));
    EXPECT_EQ(typeInfo.getSchematicIcon(), std::filesystem::path("icons/a-s.png"));
    EXPECT_EQ(in(unit, "i1").description(), util::XmlString("first input"));
    EXPECT_EQ(in(unit, "i2").description(), util::XmlString("second input"));
    EXPECT_TRUE(in(unit, "i3").description().isEmpty());
    EXPECT_EQ(out(unit, "o1").description(), util::XmlString("first output"));
    EXPECT_TRUE(out(unit, "o2").description().isEmpty());
    EXPECT_EQ(unit->getStateVariableType("s")->m_info->description(), util::XmlString("memory"));
    EXPECT_EQ(typeInfo.getAnnotations().getValue("category", ""), "Math");
    util::KeyValue annotations = typeInfo.getAnnotations();
    EXPECT_TRUE(annotations.getChildren("category").isSet("sub"));
    EXPECT_EQ(typeInfo.getAnnotations().getIntegerValue("order", 0), 3);
    // Counts the top level only: category and order, not the nested sub.
    EXPECT_EQ(typeInfo.getAnnotations().size(), 2u);
}

TEST_F(UnitGuiInfo, WithoutGuiInformationEverythingKeepsItsDefaults) {
    // The empty text adds no unit:guiinfo element, which the schema allows.
    const auto unit = load("");
    ASSERT_TRUE(unit);

    const orvogen::sdf::ActorTypeInfo& typeInfo = *unit->getTypeInfo();
    EXPECT_TRUE(typeInfo.getName().isEmpty());
    EXPECT_TRUE(typeInfo.getIcon().empty());
    EXPECT_TRUE(typeInfo.getSchematicIcon().empty());
    EXPECT_TRUE(typeInfo.getAnnotations().empty());
    // An entry with an unknown side can also end up undefined at position 0, so these two values
    // alone do not tell whether an entry existed.
    for (const ConnectorTypeInfo* connector : {&in(unit, "i1"), &out(unit, "o3")}) {
        EXPECT_EQ(connector->getSide(), util::UndefinedSide);
        EXPECT_EQ(connector->getPosition(), 0u);
        EXPECT_TRUE(connector->isVisible());
        EXPECT_TRUE(connector->isValueDisplayed());
        EXPECT_TRUE(connector->description().isEmpty());
    }
}

} // namespace
