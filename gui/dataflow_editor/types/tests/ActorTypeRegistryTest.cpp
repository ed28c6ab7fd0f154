/*
 * Tests the registry's fallback rules for texts and pictures against real files in a temporary
 * directory. The fixture writes unit descriptions, images and global translations; start() then
 * starts the registry before it loads the units, so that types arrive by notification, while two
 * tests load first and rely on the walk in init(). The language is German until a test switches
 * it. Type ids can be looked up only once the units are loaded, so variants are made after that.
 */
#include "tolvane/sdf/ActorTypeRegistry.h"

#include "RegistryFixture.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "testing/BuildTree.h"
#include "util/XmlSerializer.h"
#include "zeb/qt/log/Log.h"
#include "zeb/qt/translation/Manager.h"
#include "zeb_qt_testing/Application.h"

#include <QCoreApplication>
#include <QSettings>

using tolvane::sdf::ActorTypeRegistry;
using tolvane_testing::translationsBlock;
using tolvane_testing::writeImage;
using Variant = orvogen::sdf::ActorVariantDescriptor;

namespace {

// What differs between the test units. An empty icon name leaves its element out, and the
// translations are a finished XML block that is inserted as it stands.
struct UnitText {
    std::string name;
    std::string icon;
    std::string schematicIcon;
    std::string translations;
};

// The parts are inserted without escaping, so they must be valid inside XML. Each unit gets the
// same "description" annotation, "Shared", whose translation therefore shows whether the unit's
// own or the global one was used.
std::string unitFile(const std::string& id, const UnitText& unit) {
    std::string description = "<unit:name>" + unit.name + "</unit:name>";
    if (!unit.icon.empty())
        description += "<unit:icon unit:filename=\"" + unit.icon + "\"/>";
    if (!unit.schematicIcon.empty())
        description += "<unit:schematicIcon unit:filename=\"" + unit.schematicIcon + "\"/>";
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<unit:units xmlns:unit="http://tolvane.invalid/schema/unit"
            xmlns:kv="http://tolvane.invalid/schema/keyvalue"
            xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
            xsi:schemaLocation="http://tolvane.invalid/schema/unit unit.xsd">
  <unit:unittypes><unit:unittype unit:id=")" +
           id + R"(">
    <unit:typeTemplates/><unit:connectors><unit:in/><unit:out/></unit:connectors><unit:state/>
    <unit:guiinfo><unit:description>)" +
           description + R"(</unit:description>
      <unit:annotations><kv:item kv:key="description" kv:value="Shared"/></unit:annotations>
    </unit:guiinfo>
  </unit:unittype></unit:unittypes>)" +
           unit.translations + "\n</unit:units>\n";
}

// Sizes tell the pictures apart.
const QSize typeIconSize(10, 10);
const QSize unitImageSize(12, 12);
const QSize deviceImageSize(14, 14);
const QSize sceneImageSize(16, 16);
// Has to match the default icon that the registry makes. No test image may have this size, because
// the icon test recognises the default by it.
const QSize defaultIconSize(25, 25);

// Unit types "Lamp" (own translations, icon), "Broken" (an icon that is no
// image), "Plain" (nothing of its own) and "Scene" (icon and scene image),
// a device directory, and "global.xml".
class GuiActorTypes : public zeb_qt_testing::SettingsTest {
protected:
    static void SetUpTestSuite() {
        // The descriptions name "unit.xsd" without a path, so the schema directory has to be known
        // before a unit is loaded.
        util::XmlSerializer::addGlobalEntityResolverSearchPath(testing_support::stagedDataDir() / "schemas");
    }

    GuiActorTypes() : m_registry(m_units) {
        zeb::qt::log::Log::init(false);
        // Needed before a description's translations are read, because readUnitTranslations() asks
        // the manager for its attribute names.
        zeb::qt::translation::Manager::singleton().setXmlNamespace(QStringLiteral("tr"));
        zeb_qt_testing::useLanguage(QStringLiteral("de"));
        const auto& root = m_directory.path();
        m_directory.file(
            "units/lamp.unit/unit.xml",
            unitFile("Test Lamp",
                     {"Lamp", "lamp.png", "", translationsBlock({{"Lamp", "Lampe"}, {"Shared", "Eigen"}})}));
        writeImage(root / "units/lamp.unit/lamp.png", typeIconSize, Qt::yellow);
        // The lamp's description names neither this file nor the next; they serve variants that
        // name them.
        writeImage(root / "units/lamp.unit/variant.png", unitImageSize, Qt::yellow);
        writeImage(root / "units/lamp.unit/scene.png", sceneImageSize, Qt::yellow);
        m_directory.file("units/broken.unit/unit.xml",
                         unitFile("Test Broken", {"Broken", "broken.png", "", ""}));
        // The file exists but cannot be decoded, which the registry treats differently from a type
        // that names no icon.
        m_directory.file("units/broken.unit/broken.png", "no image");
        m_directory.file("units/plain.unit/unit.xml", unitFile("Test Plain", {"Plain", "", "", ""}));
        m_directory.file("units/scene.unit/unit.xml",
                         unitFile("Test Scene", {"Scene", "lamp.png", "scene.png", ""}));
        writeImage(root / "units/scene.unit/lamp.png", typeIconSize, Qt::yellow);
        writeImage(root / "units/scene.unit/scene.png", sceneImageSize, Qt::yellow);
        // Has the name of an image in the lamp unit but another size, so the size shows which
        // directory was searched first. The path of m_device leads here.
        writeImage(root / "devices/variant.png", deviceImageSize, Qt::yellow);
        m_directory.file(
            "translations/global.xml",
            "<tr:catalogue xmlns:tr=\"http://tolvane.invalid/schema/translation\">" +
                translationsBlock(
                    {{"Shared", "Global"}, {"Only global", "Nur global"}, {"Plain", "Schlicht"}}) +
                "</tr:catalogue>");
    }

    ~GuiActorTypes() override {
        // The registry leaves the library while the log still exists. Namespace, language and log
        // are process-wide and would otherwise carry over into the next test.
        m_registry.done();
        zeb::qt::translation::Manager::singleton().setXmlNamespace(QString());
        zeb_qt_testing::useLanguage(QStringLiteral("en"));
        zeb::qt::log::Log::done();
    }

    void start(const std::string& translationsDirectory = "translations") {
        // init() reads this setting, so it has to be written first.
        QSettings().setValue(QStringLiteral("translationsdir"),
                             QString::fromStdString((m_directory.path() / translationsDirectory).string()));
        m_registry.init();
        m_units.init();
        m_units.loadActorTypes(m_directory.path() / "units");
    }

    ActorTypeRegistry::TypeId type(const char* id) const { return m_units.getId(util::XmlString(id)); }

    // A variant of the unit type, offered by a device described in the
    // device directory when `onDevice` is set.
    ActorTypeRegistry::VariantId variant(const char* type, const std::string& icon = "",
                                         const std::string& schematicIcon = "", bool onDevice = false) {
        auto made = Variant::create(nullptr, onDevice ? &m_device : nullptr, util::XmlString("V"),
                                    this->type(type), {}, {});
        made->getGuiInfo().m_iconFile = util::XmlString(icon);
        made->getGuiInfo().m_schematicIconFile = util::XmlString(schematicIcon);
        // The variants share the name "V", so each is registered under the text of its id.
        m_variants->addType(made->getId(), util::XmlString(made->getId().toString()), made);
        return made->getId();
    }

    testing_support::TemporaryDirectory m_directory;
    const util::XmlSerializer m_serializer;
    // Declared before the registry that refers to it, so that it is built earlier and destroyed
    // later.
    orvogen::sdf::ActorTypeRegistry m_units;
    ActorTypeRegistry m_registry;
    std::shared_ptr<orvogen::sdf::ActorVariantRegistry> m_variants =
        orvogen::sdf::ActorVariantRegistry::create();
    tolvane_testing::DescribedDevice m_device{m_directory.path() / "devices/Device.xml"};
};

// Type and variant texts are expected separately because they take different routes: typeAdded()
// stores the type's translations, while translateVariantText() looks up the variant's on first
// use.
struct TextCase {
    const char* name;
    const char* type;
    QString text;
    QString typeText;
    QString variantText;
};

class TextFallback : public GuiActorTypes, public ::testing::WithParamInterface<TextCase> {};

} // namespace

TEST_P(TextFallback, OwnTranslationsThenGlobalOnesThenTheText) {
    start();
    const TextCase& c = GetParam();
    EXPECT_EQ(m_registry.translateTypeText(type(c.type), c.text), c.typeText);
    EXPECT_EQ(m_registry.translateVariantText(m_variants, variant(c.type), c.text), c.variantText);
}

// The lamp unit and the global file both translate "Shared", as "Eigen" and "Global", so the first
// case shows that the unit's own wins. "Only global" stands in the global file alone, and "Nobody"
// in neither, so it comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFallback,
    ::testing::Values(
        TextCase{"OwnWins", "Test Lamp", "Shared", "Eigen", "Eigen"},
        TextCase{"GlobalForWhatTheUnitLacks", "Test Lamp", "Only global", "Nur global", "Nur global"},
        TextCase{"UntranslatedText", "Test Lamp", "Nobody", "Nobody", "Nobody"},
        // Without translations of its own, a unit's variant texts
        // still come from the global ones, as its type texts do.
        TextCase{"GlobalForAUnitWithoutTranslations", "Test Plain", "Plain", "Schlicht", "Schlicht"},
        TextCase{"NothingAnywhere", "Test Plain", "Nobody", "Nobody", "Nobody"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuiActorTypes, NamesAndDescriptionsFollowTheSameRule) {
    start();
    EXPECT_EQ(m_registry.displayName(type("Test Lamp")), "Lampe");
    EXPECT_EQ(m_registry.description(type("Test Lamp")), "Eigen");
    EXPECT_EQ(m_registry.displayName(type("Test Plain")), "Schlicht");
    EXPECT_EQ(m_registry.description(type("Test Plain")), "Global");
    // Texts are translated at each request, so the switch shows without a new init(). With no
    // English entry, the untranslated text comes back.
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
    EXPECT_EQ(m_registry.displayName(type("Test Lamp")), "Lamp");
    EXPECT_EQ(m_registry.translate(QStringLiteral("Only global")), "Only global");
}

TEST_F(GuiActorTypes, WithoutGlobalTranslationsTheLogWindowNamesTheFile) {
    // This directory is never created, so the global file cannot be opened. The unit's own
    // translations have to work all the same.
    start("nowhere");
    EXPECT_EQ(m_registry.translate(QStringLiteral("Only global")), "Only global");
    EXPECT_EQ(m_registry.displayName(type("Test Lamp")), "Lampe");
    QCoreApplication::processEvents();
    const QString shown = zeb::qt::log::Log::singleton().toPlainText().trimmed();
    // No line break may remain after trimming, so the failure has to be reported in a single line.
    EXPECT_EQ(shown.count(QLatin1Char('\n')), 0) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromStdString((m_directory.path() / "nowhere/global.xml").string())))
        << shown.toStdString();
}

namespace {

struct IconCase {
    const char* name;
    const char* type;
    std::string icon;
    std::string schematicIcon;
    bool onDevice;
    // An empty size for the null pixmap.
    QSize libraryIcon;
    QSize sceneImage;
};

class IconFallback : public GuiActorTypes, public ::testing::WithParamInterface<IconCase> {};

} // namespace

TEST_P(IconFallback, VariantThenTypeThenDefault) {
    start();
    const IconCase& c = GetParam();
    const auto id = variant(c.type, c.icon, c.schematicIcon, c.onDevice);
    // The reference is used again after schematicIcon(), which may add to the caches, so their
    // entries must not move.
    const QPixmap& icon = m_registry.icon(m_variants, id);
    EXPECT_EQ(icon.size(), c.libraryIcon);
    EXPECT_EQ(m_registry.schematicIcon(m_variants, id).size(), c.sceneImage);
    if (icon.size() == defaultIconSize) {
        // This is the middle of the 25 by 25 pixels. The test images are yellow, so light gray
        // marks the registry's own default.
        EXPECT_EQ(icon.toImage().pixelColor(12, 12), QColor(Qt::lightGray));
    }
}

// A named but missing icon gives the 25 by 25 default and not the type's icon, while an empty
// scene name still takes the type's 10 by 10 picture. The unreadable type icon is kept as a null
// pixmap, hence 0 by 0 for both. When the scene file is missing, the variant's own 12 by 12 icon
// is used and not the type's scene picture. "../lamp.unit/scene.png" is found because the name is
// simply appended to the unit's directory.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconFallback,
    ::testing::Values(
        IconCase{"TypeIcon", "Test Lamp", "", "", false, typeIconSize, typeIconSize},
        IconCase{"OwnIcon", "Test Lamp", "variant.png", "", false, unitImageSize, typeIconSize},
        IconCase{"DeviceDirectoryFirst", "Test Lamp", "variant.png", "", true, deviceImageSize, typeIconSize},
        IconCase{"UnitDirectoryAfterTheDevice", "Test Lamp", "scene.png", "", true, sceneImageSize,
                 typeIconSize},
        IconCase{"MissingOwnIcon", "Test Lamp", "absent.png", "", false, defaultIconSize, typeIconSize},
        IconCase{"UnreadableTypeIcon", "Test Broken", "", "", false, QSize(0, 0), QSize(0, 0)},
        IconCase{"NoIconAnywhere", "Test Plain", "", "", false, defaultIconSize, defaultIconSize},
        IconCase{"OwnSceneImage", "Test Plain", "", "../lamp.unit/scene.png", false, defaultIconSize,
                 sceneImageSize},
        IconCase{"SceneImageFallsBackToTheIcon", "Test Lamp", "variant.png", "absent.png", false,
                 unitImageSize, unitImageSize},
        IconCase{"TypeSceneImage", "Test Scene", "", "", false, typeIconSize, sceneImageSize}),
    [](const auto& info) { return std::string(info.param.name); });

// A registry started after the unit library was loaded knows its types all the same.
TEST_F(GuiActorTypes, TypesLoadedBeforeTheStartHaveTheirPicturesAndTexts) {
    QSettings().setValue(QStringLiteral("translationsdir"),
                         QString::fromStdString((m_directory.path() / "translations").string()));
    m_units.init();
    m_units.loadActorTypes(m_directory.path() / "units");
    // The library announced its types before this call, so they can only come from the walk in
    // init().
    m_registry.init();
    const auto id = variant("Test Lamp");
    EXPECT_EQ(m_registry.icon(m_variants, id).size(), typeIconSize);
    EXPECT_EQ(m_registry.schematicIcon(m_variants, id).size(), typeIconSize);
    EXPECT_EQ(m_registry.displayName(type("Test Lamp")), "Lampe");
}

// The texts come from the descriptions as the unit library parsed them, not
// from the files as they are later.
TEST_F(GuiActorTypes, TranslationsAreThoseOfTheParsedDescriptions) {
    QSettings().setValue(QStringLiteral("translationsdir"),
                         QString::fromStdString((m_directory.path() / "translations").string()));
    m_units.init();
    m_units.loadActorTypes(m_directory.path() / "units");
    // The new file translates "Lamp" as "Later" and has no "Shared", so reading it again would
    // give "Later" and "Global" below.
    m_directory.file("units/lamp.unit/unit.xml",
                     unitFile("Test Lamp", {"Lamp", "lamp.png", "", translationsBlock({{"Lamp", "Later"}})}));
    m_registry.init();
    EXPECT_EQ(m_registry.displayName(type("Test Lamp")), "Lampe");
    EXPECT_EQ(m_registry.translateVariantText(m_variants, variant("Test Lamp"), QStringLiteral("Shared")),
              "Eigen");
}

TEST_F(GuiActorTypes, AVariantKeepsItsPictures) {
    start();
    const auto id = variant("Test Lamp", "variant.png");
    const QPixmap* first = &m_registry.icon(m_variants, id);
    // With the file gone, a new search would find nothing and return the default icon. The
    // addresses are compared to show that the second call returns the very same cached entry.
    std::filesystem::remove(m_directory.path() / "units/lamp.unit/variant.png");
    EXPECT_EQ(&m_registry.icon(m_variants, id), first);
    EXPECT_EQ(first->size(), unitImageSize);
}
