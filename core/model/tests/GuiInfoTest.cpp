/*
 * Tests how the display data of an item is read from XML: name, icon, schematic picture, overlays,
 * visibility and annotations. Each test hands a fragment to a helper that wraps it in a root
 * element, parses it and returns the finished object, and the expectations then show which source
 * wins when several are given. The last test is about the description text of an item and checks
 * that replacing it reaches neither the observers nor other holders of the old text.
 */
#include "orvogen/model/GuiInfo.h"

#include "ModelTestSupport.h"
#include "orvogen/model/ItemTypeInfo.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using orvogen::model::GuiInfo;

// A "dev:guiinfo" element with the given attributes and content.
GuiInfo read(const std::string& attributes, const std::string& content) {
    // Declares the prefixes the fragments use, since the parser works with namespaces. The
    // document ends with this function, so what the tests read later cannot depend on it.
    const model_testing::ParsedXml xml("<dev:guiinfo xmlns:dev=\"urn:dev\" xmlns:desc=\"urn:desc\" "
                                       "xmlns:kv=\"urn:kv\" xmlns:u=\"urn:u\" " +
                                       attributes + ">" + content + "</dev:guiinfo>");
    return GuiInfo(xml.root());
}

// The second overlay leaves out source and destination and has an element prefix different from
// the first; it still counts as an overlay.
const std::string twoOverlays = "<desc:iconOverlay desc:filename=\"led.png\" desc:source=\"0 0 8 8\" "
                                "desc:dest=\"4 4 8 8\"/><u:iconOverlay desc:filename=\"warn.png\"/>";

TEST(GuiInfoTest, DefaultsShowTheItemWithNothingElse) {
    const GuiInfo info;
    EXPECT_TRUE(info.m_visible);
    EXPECT_TRUE(info.m_name.isEmpty());
    // No overlays means a null pointer and not an empty list, so code that walks the overlays has
    // to check the pointer first.
    EXPECT_EQ(info.m_iconSpec, nullptr);
    EXPECT_TRUE(info.m_annotations.empty());
}

TEST(GuiInfoTest, OnlyAnIconMakesTheSchematicPictureTheIcon) {
    const GuiInfo info = read("", "<dev:description><dev:name>Board</dev:name>"
                                  "<dev:icon dev:filename=\"board.png\"/></dev:description>");
    EXPECT_EQ(info.m_name, "Board");
    EXPECT_EQ(info.m_iconFile, "board.png");
    EXPECT_EQ(info.m_schematicIconFile, "board.png");
    EXPECT_EQ(info.m_iconSpec, nullptr);
    EXPECT_EQ(info.m_schematicIconSpec, nullptr);
}

TEST(GuiInfoTest, IconSpecOverlaysAreSharedWithTheSchematicPictureWhenItHasNone) {
    const GuiInfo info = read("", "<dev:description><desc:iconSpec desc:baseFilename=\"base.png\">" +
                                      twoOverlays + "</desc:iconSpec></dev:description>");
    ASSERT_NE(info.m_iconSpec, nullptr);
    ASSERT_EQ(info.m_iconSpec->size(), 2u);
    // Compares the pointers: the schematic picture uses the very same list, not an equal copy.
    EXPECT_EQ(info.m_schematicIconSpec, info.m_iconSpec);
    EXPECT_EQ(info.m_schematicIconFile, "base.png");
    const GuiInfo::IconSpecItem& first = *info.m_iconSpec->at(0);
    EXPECT_EQ(first.m_file, "led.png");
    EXPECT_EQ(first.m_source, "0 0 8 8");
    EXPECT_EQ(first.m_destination, "4 4 8 8");
    EXPECT_EQ(info.m_iconSpec->at(1)->m_file, "warn.png");
    // A missing attribute reads as an empty text.
    EXPECT_EQ(info.m_iconSpec->at(1)->m_source, "");

    // Copying the object shares the overlay list as well, so both copies point to the same items.
    const GuiInfo copy = info;
    EXPECT_EQ(copy.m_iconSpec, info.m_iconSpec);
}

TEST(GuiInfoTest, IconSpecWinsOverIcon) {
    const GuiInfo info = read("", "<dev:description><dev:icon dev:filename=\"plain.png\"/>"
                                  "<desc:iconSpec desc:baseFilename=\"base.png\"/></dev:description>");
    EXPECT_EQ(info.m_iconFile, "base.png");
    // The element has a base file but no overlays, and that leaves the pointer null just as if
    // there were no such element.
    EXPECT_EQ(info.m_iconSpec, nullptr);
}

TEST(GuiInfoTest, SchematicIconWithoutFileFallsBackToTheIcon) {
    // An empty file name counts as not given, so "icon.png" is taken; with "scheme.png" below the
    // schematic picture keeps its own file.
    const GuiInfo info = read("", "<dev:description><dev:icon dev:filename=\"icon.png\"/>"
                                  "<dev:schematicIcon dev:filename=\"\"/></dev:description>");
    EXPECT_EQ(info.m_schematicIconFile, "icon.png");

    const GuiInfo own = read("", "<dev:description><dev:icon dev:filename=\"icon.png\"/>"
                                 "<dev:schematicIcon dev:filename=\"scheme.png\"/></dev:description>");
    EXPECT_EQ(own.m_schematicIconFile, "scheme.png");
}

TEST(GuiInfoTest, SchematicIconSpecHasOverlaysOfItsOwn) {
    const GuiInfo info = read(
        "", "<dev:description><desc:iconSpec desc:baseFilename=\"a.png\">" + twoOverlays +
                "</desc:iconSpec><desc:schematicIconSpec desc:baseFilename=\"s.png\">"
                "<desc:iconOverlay desc:filename=\"x.png\"/></desc:schematicIconSpec></dev:description>");
    EXPECT_EQ(info.m_schematicIconFile, "s.png");
    // Once the schematic picture brings its own overlays the lists are separate: one item there,
    // two for the icon.
    ASSERT_NE(info.m_schematicIconSpec, info.m_iconSpec);
    EXPECT_EQ(info.m_schematicIconSpec->size(), 1u);
    EXPECT_EQ(info.m_iconSpec->size(), 2u);
}

// The comparison respects case, and a value that is not recognised leaves the item visible.
TEST(GuiInfoTest, OnlyTheExactValueHiddenHidesTheItem) {
    EXPECT_FALSE(read("dev:display=\"hidden\"", "").m_visible);
    EXPECT_TRUE(read("dev:display=\"Hidden\"", "").m_visible);
    EXPECT_TRUE(read("dev:display=\"shown\"", "").m_visible);
}

// The second description has a name but no icon, so it overwrites "First" and leaves "1.png" from
// the first one in place.
TEST(GuiInfoTest, LaterDescriptionsWinWhereTheySetSomething) {
    const GuiInfo info =
        read("", "<dev:description><dev:name>First</dev:name><dev:icon dev:filename=\"1.png\"/>"
                 "</dev:description><dev:description><dev:name>Second</dev:name>"
                 "</dev:description>");
    EXPECT_EQ(info.m_name, "Second");
    EXPECT_EQ(info.m_iconFile, "1.png");
}

TEST(GuiInfoTest, AnnotationsAreAKeyValueTable) {
    const GuiInfo info = read("", "<dev:annotations><kv:item kv:key=\"skill\" kv:value=\"2\"/>"
                                  "<kv:item kv:key=\"keywords\" kv:value=\"led light\"/></dev:annotations>");
    EXPECT_EQ(info.m_annotations.getValue("skill", ""), "2");
    // The key was written as "keywords", so the lookup does not depend on case.
    EXPECT_EQ(info.m_annotations.getValue("Keywords", ""), "led light");
}

TEST(ItemTypeInfoTest, SetDescriptionReplacesTheTextWithoutNotifying) {
    struct Silent : util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant> {
        ~Silent() override { detachFromObservables(); }
        void on_notify(const orvogen::observer::DataRole&, ObservableType*,
                       const zeb::core::variant::Variant&) override {
            ++calls;
        }
        int calls = 0;
    } observer;
    // The test keeps its own pointer to the text it hands over, which makes a change in place
    // visible at the end.
    const auto old = std::make_shared<const util::XmlString>("old");
    orvogen::model::ItemTypeInfo info(old);
    // Registered without a role, so a notification of whatever kind would raise the counter.
    info.registerObserver(&observer);
    info.setDescription("new");
    EXPECT_EQ(info.description(), "new");
    // Whoever shared the old text keeps it.
    EXPECT_EQ(*old, "old");
    EXPECT_EQ(observer.calls, 0);
}

} // namespace
