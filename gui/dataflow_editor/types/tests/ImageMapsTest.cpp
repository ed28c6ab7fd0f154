/*
 * Checks how image maps are read and how overlay pictures are composed onto a base icon. A fixture
 * writes small PNGs in three plain colours to a temporary directory, and the tests add map files
 * beside them, then call loadImageMap(), composeIcon() or composedIconKey(). Results are judged
 * pixel by pixel or by size, and the captured log is compared as well, so a silent failure and a
 * reported one count as different outcomes. Composed icons outlive a test, so a test that composes
 * one takes its base name from freshName() and writes that base itself.
 */
#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "testing/TemporaryDirectory.h"
#include "tolvane/sdf/ActorTypeRegistry.h"
#include "util/XmlSerializer.h"

#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <gtest/gtest.h>

using tolvane::sdf::ActorTypeRegistry;
using IconSpec = orvogen::model::GuiInfo::IconSpec;
using IconSpecItem = orvogen::model::GuiInfo::IconSpecItem;

namespace {

const QColor baseColour(Qt::blue);
const QColor cutColour(Qt::red);
const QColor restColour(Qt::green);

std::string imageMapFile(const std::string& image, const std::string& items, bool withSchema = true) {
    // The schema location pairs the namespace with the bare file name imagemap.xsd, which is
    // looked up on the search path the fixture adds. The image name and the items go into the text
    // unescaped, so callers must pass valid XML.
    const std::string schema =
        withSchema ? R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")"
                     R"( xsi:schemaLocation="http://tolvane.invalid/schema/imagemap imagemap.xsd")"
                   : "";
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           "\n<map:imageMaps xmlns:map=\"http://tolvane.invalid/schema/imagemap\"" +
           schema + ">\n  <map:imageMap map:image=\"" + image + "\">" + items +
           "</map:imageMap>\n</map:imageMaps>\n";
}

// The numbers are taken as text so that a test can write values that are not plain integers, such
// as "x" or "10px".
std::string mapItem(const std::string& name, const std::string& left, const std::string& top,
                    const std::string& width, const std::string& height) {
    return "<map:item map:name=\"" + name + "\" map:left=\"" + left + "\" map:top=\"" + top +
           "\" map:width=\"" + width + "\" map:height=\"" + height + "\"/>";
}

// Composed icons are cached for the life of the process, keyed by the names
// as written: a name of its own for every run keeps a repeated or reordered
// test from being served an icon an earlier run made.
std::string freshName(const std::string& name) {
    // One counter serves every name, so two calls with the same argument still differ:
    // "1-shared.png", then "2-shared.png".
    static int runs = 0;
    return std::to_string(++runs) + "-" + name;
}

// Keeps the order of the list, which matters because the cache key is built from the items in
// sequence.
IconSpec overlays(std::initializer_list<IconSpecItem> items) {
    IconSpec spec;
    for (const IconSpecItem& item : items)
        spec.push_back(std::make_shared<IconSpecItem>(item));
    return spec;
}

class ImageMaps : public ::testing::Test {
protected:
    // The path must be known before the first map is parsed, since the maps name their schema
    // without a directory.
    static void SetUpTestSuite() {
        util::XmlSerializer::addGlobalEntityResolverSearchPath(testing_support::stagedDataDir() / "schemas");
    }

    // Green marks the part of the overlay that no case should cut out. expectPainted() accepts
    // only red and blue, so a source rectangle that is too large or misplaced shows up as a green
    // pixel.
    ImageMaps() {
        // A 32 by 32 base and a 48 by 48 overlay image whose top-left 16 by 16
        // square differs from the rest.
        writeImage("base.png", QSize(32, 32), baseColour);
        QImage overlay(48, 48, QImage::Format_ARGB32);
        overlay.fill(restColour);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                overlay.setPixelColor(x, y, cutColour);
        save(overlay, "overlay.png");
    }

    void writeImage(const std::string& name, QSize size, const QColor& colour) const {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        save(image, name);
    }

    // A void function of its own because the ASSERT macros return from the function they stand in
    // and cannot be used in a constructor. A failure leaves save() but does not end the test that
    // called it.
    void save(const QImage& image, const std::string& name) const {
        const std::filesystem::path file = m_directory.path() / name;
        std::filesystem::create_directories(file.parent_path());
        // Naming the format keeps Qt from choosing it by the file suffix, so a PNG can be written
        // under a name like "upper.MAP".
        ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
    }

    ActorTypeRegistry::SearchDirectories directories() const { return {m_directory.path()}; }

    testing_support::TemporaryDirectory m_directory;
    const util::XmlSerializer m_serializer;
    testing_support::CapturedLog m_log;
};

// The rows and columns that hold the cut colour, each as [first, last];
// everything else must hold the base colour.
struct Region {
    // All four bounds are inclusive: a 16 by 16 square in the bottom right corner of a 32 by 32
    // icon runs from 16 to 31, not to 32.
    int left;
    int top;
    int right;
    int bottom;
};

// No region means that the icon must be the untouched base. The check stops at the first wrong
// pixel, which keeps a misplaced overlay from reporting up to 1024 failures.
void expectPainted(const QPixmap& pixmap, const std::optional<Region>& region) {
    ASSERT_FALSE(pixmap.isNull());
    // Converted to a fixed format because a pixmap may hold its pixels in another one, depending
    // on the platform.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(32, 32));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inside =
                region && x >= region->left && x <= region->right && y >= region->top && y <= region->bottom;
            ASSERT_EQ(image.pixelColor(x, y), inside ? cutColour : baseColour) << "at " << x << "," << y;
        }
    }
}

// The source is either coordinates in parentheses or the name of an item in the map; the
// destination is a corner in brackets or coordinates in parentheses. The log lists the exact lines
// expected, so an empty list demands silence.
struct OverlayCase {
    const char* name;
    std::string source;
    std::string destination;
    std::optional<Region> painted;
    std::vector<std::string> log;
};

class ComposedOverlay : public ImageMaps, public ::testing::WithParamInterface<OverlayCase> {};

} // namespace

TEST_P(ComposedOverlay, PaintsWhereTheSpecificationSays) {
    const OverlayCase& c = GetParam();
    // The case name alone would not do: a repeated run would find the icon of the run before in
    // the cache, and the expected warnings would be missing from the log.
    const std::string base = freshName(std::string("composed-") + c.name + ".png");
    writeImage(base, QSize(32, 32), baseColour);
    // The second item lies wholly in the green part of the overlay, so taking the wrong item for
    // "corner" would be seen in the pixels.
    m_directory.file("overlay.map",
                     imageMapFile("overlay.png", mapItem("corner", "0", "0", "16", "16") +
                                                     mapItem("elsewhere", "20", "20", "4", "4")));
    const IconSpec spec = overlays({{util::XmlString("overlay.map"), c.source, c.destination}});
    expectPainted(ActorTypeRegistry::composeIcon(base, directories(), spec), c.painted);
    EXPECT_EQ(m_log.lines(), c.log);
}

// Corner cases place the 16 by 16 cut against the named edges, so "[rb]" starts at 32 - 16 = 16.
// The scaled case fills 8 by 8 pixels from (4,6), ending at 4 + 8 - 1 = 11 and 6 + 8 - 1 = 13.
// Numbers are read up to the first foreign character, so "16x" counts as 16, but without
// parentheses the same text is looked up as an item name. A two-letter corner with an unknown
// letter paints nothing and logs nothing, whereas the other unusable specifications leave a
// warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComposedOverlay,
    ::testing::Values(
        OverlayCase{"BottomRight", "(0,0,16,16)", "[rb]", Region{16, 16, 31, 31}, {}},
        OverlayCase{"TopLeft", "(0,0,16,16)", "[lt]", Region{0, 0, 15, 15}, {}},
        OverlayCase{"TopRight", "corner", "[rt]", Region{16, 0, 31, 15}, {}},
        OverlayCase{"CoordinatesNeedParentheses",
                    " 0, +0,16x,16",
                    "[lb]",
                    std::nullopt,
                    {"Warning: Unknown source map key \" 0, +0,16x,16\"!"}},
        OverlayCase{"NumbersAsPrefixes", "( 0,+0,16x,16)", "[lb]", Region{0, 16, 15, 31}, {}},
        // The source square scaled into a destination of half its size.
        OverlayCase{"Scaled", "(0,0,16,16)", "(4,6,8,8)", Region{4, 6, 11, 13}, {}},
        OverlayCase{"OtherCornerLetter", "(0,0,16,16)", "[lx]", std::nullopt, {}},
        OverlayCase{"LongCorner",
                    "(0,0,16,16)",
                    "[left]",
                    std::nullopt,
                    {"Warning: Error parsing destination \"[left]\"!"}},
        OverlayCase{"ThreeSourceNumbers",
                    "(0,0,16)",
                    "[rb]",
                    std::nullopt,
                    {"Warning: Error parsing source coordinates \"(0,0,16)\"!"}},
        OverlayCase{
            "UnknownKey", "nowhere", "[rb]", std::nullopt, {"Warning: Unknown source map key \"nowhere\"!"}},
        OverlayCase{"ThreeDestinationNumbers",
                    "corner",
                    "(1,2,3)",
                    std::nullopt,
                    {"Warning: Error parsing destination coordinates \"(1,2,3)\"!"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The missing overlay comes first, so the red square in the top left corner proves that composing
// goes on with the next item after a failed one.
TEST_F(ImageMaps, AnOverlayThatDoesNotLoadIsLeftOut) {
    const IconSpec spec = overlays({{util::XmlString("missing.png"), "(0,0,16,16)", "[rb]"},
                                    {util::XmlString("overlay.png"), "(0,0,16,16)", "[lt]"}});
    const std::string base = freshName("left-out.png");
    // A base that does not load is not cached either.
    EXPECT_TRUE(ActorTypeRegistry::composeIcon(base, directories(), spec).isNull());
    writeImage(base, QSize(32, 32), baseColour);
    expectPainted(ActorTypeRegistry::composeIcon(base, directories(), spec), Region{0, 0, 15, 15});
    EXPECT_EQ(m_log.lines(), std::vector<std::string>{"Error: Error loading overlay file \"missing.png\"!"});
}

// Neither a.png nor b.map is written, as the key depends on the names alone and not on any file.
TEST_F(ImageMaps, TheCacheKeyIsTheDigestOfTheNamesAsWritten) {
    const IconSpec spec = overlays(
        {{util::XmlString("a.png"), "(0,0,1,1)", "[rb]"}, {util::XmlString("b.map"), "key", "(1,1,2,2)"}});
    QByteArray text("base.png");
    // A zero byte separates the three fields of an item, but nothing stands between the base name
    // and the first item or between two items. The zero is added as a single char because a string
    // literal would end at it.
    text += QByteArray("a.png") + '\0' + "(0,0,1,1)" + '\0' + "[rb]";
    text += QByteArray("b.map") + '\0' + "key" + '\0' + "(1,1,2,2)";
    const QByteArray expected = QCryptographicHash::hash(text, QCryptographicHash::Md5);
    EXPECT_EQ(ActorTypeRegistry::composedIconKey("base.png", spec), expected);
    EXPECT_EQ(ActorTypeRegistry::composedIconKey("base.png", spec), expected) << "the hasher starts afresh";
}

TEST_F(ImageMaps, EqualSpecificationsShareOneIconWhateverTheirDirectories) {
    const IconSpec spec = overlays({{util::XmlString("overlay.png"), "(0,0,16,16)", "[rb]"}});
    const std::string base = freshName("shared.png");
    writeImage(base, QSize(32, 32), baseColour);
    const QPixmap first = ActorTypeRegistry::composeIcon(base, directories(), spec);
    // This directory holds neither the base nor the overlay, so the second icon can come only from
    // the cache. Equal pixmap cache keys show that both are the same picture and not two equal
    // ones.
    const testing_support::TemporaryDirectory elsewhere;
    const QPixmap second = ActorTypeRegistry::composeIcon(base, {elsewhere.path()}, spec);
    EXPECT_EQ(first.cacheKey(), second.cacheKey());
    expectPainted(second, Region{16, 16, 31, 31});
}

TEST_F(ImageMaps, TheMapSuffixIsMatchedExactly) {
    // A PNG named like an image map is read as an image only under the exact suffix.
    writeImage("upper.MAP", QSize(5, 5), baseColour);
    EXPECT_EQ(ActorTypeRegistry::loadImageMap("upper.MAP", directories()).size(), QSize(5, 5));
    EXPECT_TRUE(m_log.lines().empty());
    // With the exact suffix the content goes to the map parser, which refuses it with an error.
    // The file above, whose suffix differs only in case, was read as a picture without a word in
    // the log.
    m_directory.file("lower.map", "not a map");
    EXPECT_TRUE(ActorTypeRegistry::loadImageMap("lower.map", directories()).isNull());
    ASSERT_EQ(m_log.lines().size(), 1u);
    // Finding the prefix at position 0 means that the line starts with it; the parser's own
    // message behind it is left open.
    EXPECT_EQ(m_log.lines()[0].rfind("Error: Error loading map file: ", 0), 0u) << m_log.lines()[0];
}

TEST_F(ImageMaps, TheFirstDirectoryHoldingTheNameWins) {
    const testing_support::TemporaryDirectory first;
    // The name is found here but the content is no image. The empty result shows that the search
    // ends at the first file of that name and does not go on to the readable one.
    first.file("icon.png", "not an image");
    writeImage("icon.png", QSize(7, 7), baseColour);
    EXPECT_TRUE(ActorTypeRegistry::loadImageMap("icon.png", {first.path(), m_directory.path()}).isNull());
    const testing_support::TemporaryDirectory empty;
    EXPECT_EQ(ActorTypeRegistry::loadImageMap("icon.png", {empty.path(), m_directory.path()}).size(),
              QSize(7, 7));
    // An empty list of directories gives an empty pixmap, not a lookup in the working directory.
    EXPECT_TRUE(ActorTypeRegistry::loadImageMap("icon.png", {}).isNull());
}

TEST_F(ImageMaps, AMapGivesItsImageAndItsItemsTheLaterOfEqualNames) {
    // The image is named relative to the map's own directory: from sub/, "../overlay.png" leads
    // back to the 48 by 48 overlay of the fixture.
    m_directory.file("sub/pictures.map",
                     imageMapFile("../overlay.png", mapItem("a", "1", "2", "3", "4") +
                                                        mapItem("b", "5", "6", "7", "8") +
                                                        mapItem("a", "-1", "x", " 9", "10px")));
    // The entry put in beforehand must be gone afterwards, which shows that the items are replaced
    // and not added to.
    ActorTypeRegistry::ImageMapItems items{{"stale", QRect()}};
    const QPixmap image = ActorTypeRegistry::loadImageMap("sub/pictures.map", directories(), &items);
    EXPECT_EQ(image.size(), QSize(48, 48));
    // The second "a" wins as a whole, and its texts are read as leading numbers: "-1" gives -1,
    // "x" gives 0, " 9" gives 9 and "10px" gives 10.
    const ActorTypeRegistry::ImageMapItems expected{{"a", QRect(-1, 0, 9, 10)}, {"b", QRect(5, 6, 7, 8)}};
    EXPECT_EQ(items, expected);
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(ImageMaps, AMapWhoseImageIsMissingGivesNothingSilently) {
    // The map itself is valid, so there is no parse error. A missing image behind a map is silent,
    // unlike a missing overlay file in composeIcon(), which is logged.
    m_directory.file("missing.map", imageMapFile("gone.png", ""));
    EXPECT_TRUE(ActorTypeRegistry::loadImageMap("missing.map", directories()).isNull());
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(ImageMaps, AMapWithoutAnImageMapIsAnError) {
    // A valid document of another kind.
    const std::filesystem::path file =
        m_directory.file("other.map", R"(<tr:catalogue xmlns:tr="http://tolvane.invalid/schema/translation")"
                                      R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")"
                                      R"( xsi:schemaLocation="http://tolvane.invalid/schema/translation)"
                                      R"( translation.xsd"><tr:translations/></tr:catalogue>)");
    EXPECT_TRUE(ActorTypeRegistry::loadImageMap("other.map", directories()).isNull());
    // The message carries the full path of the file, so the expected text is put together from the
    // path that was returned when it was written.
    EXPECT_EQ(m_log.lines(), std::vector<std::string>{"Error: Map file \"" + file.string() +
                                                      "\" lacks a <map:imageMap> element!"});
}

TEST_F(ImageMaps, TheSchemaHoldsWhatTheReaderReads) {
    // The schema refuses a map without its image, which the reader could not use.
    m_directory.file("imageless.map",
                     R"(<map:imageMaps xmlns:map="http://tolvane.invalid/schema/imagemap")"
                     R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")"
                     R"( xsi:schemaLocation="http://tolvane.invalid/schema/imagemap imagemap.xsd">)"
                     "<map:imageMap/></map:imageMaps>");
    // The parse error expected here sets this case apart from a map whose image file is missing,
    // which gives an empty pixmap without a log line.
    EXPECT_TRUE(ActorTypeRegistry::loadImageMap("imageless.map", directories()).isNull());
    ASSERT_EQ(m_log.lines().size(), 1u);
    EXPECT_EQ(m_log.lines()[0].rfind("Error: Error loading map file: ", 0), 0u) << m_log.lines()[0];
}
