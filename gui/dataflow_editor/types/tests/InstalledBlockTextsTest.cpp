/*
 * Checks the installed unit descriptions against the installed translations and icons. The shown
 * texts are gathered straight from the XML with Qt's DOM, so that the translation check does not
 * lean on the unit library it accompanies. One test validates the global translation file with
 * xmllint, one compares its keys with those texts in both directions, and the last loads the
 * installed units into a running registry and looks at each icon. The fixture switches the process
 * to German and to the "tr" prefix for the length of a test.
 */
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "testing/BuildTree.h"
#include "testing/ExternalCommand.h"
#include "tolvane/sdf/ActorTypeRegistry.h"
#include "util/XmlSerializer.h"
#include "zeb/qt/log/Log.h"
#include "zeb/qt/translation/Container.h"
#include "zeb/qt/translation/Loader.h"
#include "zeb/qt/translation/Manager.h"
#include "zeb_qt_testing/Application.h"

#include <QDomDocument>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QSettings>
#include <QWidget>
#include <set>

using tolvane::sdf::ActorTypeRegistry;

namespace {

const std::filesystem::path installedData = testing_support::stagedDataDir();

// The texts the installed unit descriptions show, read apart from the unit
// library: block names and the descriptions of connectors and state variables.
std::vector<QString> installedBlockTexts() {
    // A text that several blocks use appears several times; the caller gathers the keys in a set.
    std::vector<QString> texts;
    for (const auto& entry : std::filesystem::directory_iterator(installedData / "units")) {
        QFile file(QString::fromStdString((entry.path() / "unit.xml").string()));
        // A file that cannot be read fails the test, but the loop goes on, so one run names every
        // unreadable description.
        QDomDocument document;
        if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
            ADD_FAILURE() << "unreadable: " << file.fileName().toStdString();
        // The document is parsed without namespace handling, so elements are found by their name
        // as written. A description that bound the namespace to another prefix would yield no
        // texts.
        const QDomNodeList names = document.elementsByTagName(QStringLiteral("unit:name"));
        for (int index = 0; index < names.size(); ++index)
            texts.push_back(names.at(index).toElement().text());
        const QDomNodeList infos = document.elementsByTagName(QStringLiteral("unit:info"));
        for (int index = 0; index < infos.size(); ++index) {
            // Only a direct child counts, and an info element without a description adds nothing.
            const QDomElement description =
                infos.at(index).firstChildElement(QStringLiteral("unit:description"));
            if (!description.isNull())
                texts.push_back(description.text());
        }
    }
    return texts;
}

class InstalledBlockTexts : public ::testing::Test {
protected:
    // Both settings belong to the process and not to the test, which is why the destructor sets an
    // empty prefix and English again for the tests that follow.
    InstalledBlockTexts() {
        zeb::qt::translation::Manager::singleton().setXmlNamespace(QStringLiteral("tr"));
        zeb_qt_testing::useLanguage(QStringLiteral("de"));
    }
    ~InstalledBlockTexts() override {
        zeb::qt::translation::Manager::singleton().setXmlNamespace(QString());
        zeb_qt_testing::useLanguage(QStringLiteral("en"));
    }

    const std::filesystem::path m_global = installedData / "translations/global.xml";
};

} // namespace

TEST_F(InstalledBlockTexts, TheGlobalTranslationsFollowTheirSchema) {
    const auto result = testing_support::runProcess(
        "xmllint",
        {"--noout", "--schema", (installedData / "schemas/translation.xsd").string(), m_global.string()});
    // The exit code counts only if the process finished; otherwise, for example when xmllint
    // cannot be run, the test fails as well.
    EXPECT_TRUE(result.finished && result.exitCode == 0) << result.errors;
}

TEST_F(InstalledBlockTexts, EveryTextABlockShowsHasAGermanTranslation) {
    zeb::qt::translation::Loader loader;
    // A fault in the file ends the load here, so the test reports the loader's message instead of
    // comparing a partly read container.
    loader.setStopOnError(true);
    ASSERT_TRUE(loader.load(QString::fromStdString(m_global.string())))
        << loader.currentError().toStdString();
    const auto global = loader.container();
    std::set<QString> shownKeys;
    for (const QString& text : installedBlockTexts()) {
        // Keys are stored without the content of their arguments, so the text has to be reduced in
        // the same way before the sets are compared.
        shownKeys.insert(zeb::qt::translation::Container::removeArgs(text));
        const QString german = global->tr(text, false);
        EXPECT_FALSE(german.isEmpty()) << text.toStdString();
        // A translation must keep as many arguments as its text: one for "Gain [] of []" needs two
        // opening brackets as well.
        EXPECT_EQ(german.count(QLatin1Char('[')), text.count(QLatin1Char('['))) << text.toStdString();
    }
    // No key outlives the text it translates.
    const QStringList keys = global->keys();
    EXPECT_EQ(std::set<QString>(keys.begin(), keys.end()), shownKeys);
    // In English every text comes back as written, brackets and all.
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
    for (const QString& text : installedBlockTexts())
        EXPECT_EQ(global->tr(text, true), text);
}

TEST_F(InstalledBlockTexts, InstalledBlocksShowTheirIconsAndGermanNames) {
    // Declared first and so destroyed last, after the unit library and the registry that are
    // created below it.
    const util::XmlSerializer running;
    util::XmlSerializer::addGlobalEntityResolverSearchPath(installedData / "schemas");
    // The type table is a singleton, and another test in the same process may have filled it
    // already.
    if (!orvogen::model::TypeRegistry::singleton().getType(util::XmlString("double")))
        orvogen::model::TypeRegistry::loadTypes(installedData / "config/types.xml");
    // The value is kept under the application's own settings, so it outlasts this temporary object
    // and can be read by the code started below.
    QSettings().setValue(QStringLiteral("translationsdir"),
                         QString::fromStdString((installedData / "translations").string()));
    zeb::qt::log::Log::init(false);
    orvogen::sdf::ActorTypeRegistry units;
    units.init();
    {
        // The inner block ends the registry's life before the log is shut down and before the unit
        // library it refers to is destroyed.
        ActorTypeRegistry registry(units);
        registry.init();
        std::size_t installed = 0;
        for (const auto& entry : std::filesystem::directory_iterator(installedData / "units")) {
            // The units arrive after the registry's init(), so the checks below also show that it
            // handles types loaded later.
            units.loadActorTypes(entry.path());
            ++installed;
        }
        EXPECT_EQ(registry.displayName(units.getId(util::XmlString("ZEB GmbH Timer"))), "Zeitgeber");

        // Every block type shows an icon of its own, never the grey square of
        // a type without one; the scene shows the same picture.
        QImage missing(25, 25, QImage::Format_ARGB32_Premultiplied);
        // The format matters: images of different formats compare as unequal, so the icon is
        // converted to this one before the comparison. Otherwise a grey square could pass as an
        // icon of its own.
        missing.fill(Qt::lightGray);
        const auto variants = orvogen::sdf::ActorVariantRegistry::create();
        QWidget sheet;
        auto* layout = new QGridLayout(&sheet);
        std::size_t shown = 0;
        for (auto entry = units.getByIdBegin(); entry != units.getByIdEnd(); ++entry) {
            const auto& type = entry->second;
            // Icons are asked for by variant, so each type gets a bare variant, which must be in
            // the registry of variants before its icon is requested.
            const auto variant = orvogen::sdf::ActorVariantDescriptor::create(
                nullptr, nullptr, type->getXmlId(), type->getId(), {}, {});
            variants->addType(variant->getId(), util::XmlString(variant->getId().toString()), variant);
            const QPixmap& icon = registry.icon(variants, variant->getId());
            EXPECT_EQ(icon.size(), QSize(25, 25)) << type->getXmlId().toStdString();
            EXPECT_NE(icon.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), missing)
                << type->getXmlId().toStdString();
            EXPECT_EQ(registry.schematicIcon(variants, variant->getId()).toImage(), icon.toImage());
            auto* picture = new QLabel;
            picture->setPixmap(icon);
            // The sheet has 27 rows, with a picture column and a name column side by side. The
            // block with index 30 goes to row 3, its picture in column 2 and its name in column 3.
            const int column = 2 * int(shown / 27);
            // The layout hands the labels to the sheet as their parent, which deletes them when it
            // goes out of scope.
            layout->addWidget(picture, int(shown % 27), column);
            layout->addWidget(new QLabel(registry.displayName(type->getId())), int(shown % 27), column + 1);
            ++shown;
        }
        // Matches only if the unit directories gave as many types as there are directories, so one
        // that loaded nothing is noticed.
        EXPECT_EQ(shown, installed);
        zeb_qt_testing::saveScreenshot(sheet, "installed_block_icons");
        registry.done();
    }
    zeb::qt::log::Log::done();
}
