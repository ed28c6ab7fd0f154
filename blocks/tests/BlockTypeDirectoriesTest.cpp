// Every block type's directory against the installation the build stages
// from it, read as the application reads it: the device the directory
// declares offers the block type, and the directory's translations give the
// German of every text its description shows. (Which differential test
// compares a block type is checked when the build is configured.)

#include "BlockTypeDirectories.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "testing/BuildTree.h"
#include "testing/ProjectFiles.h"
#include "zeb/qt/translation/Container.h"
#include "zeb/qt/translation/Loader.h"
#include "zeb/qt/translation/Manager.h"

#include <QDomDocument>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using block_types::BlockTypeDirectory;
using block_types::Offer;
using orvogen::device::model::DeviceType;
using orvogen::device::model::DeviceTypeActorVariants;
using orvogen::device::model::DeviceTypeRegistry;

const std::filesystem::path stagedData = testing_support::stagedDataDir();

std::string unitOf(const std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>& variant) {
    const auto type = variant->getActorType();
    return type ? type->getXmlId().toStdString() : std::string();
}

// The unit types a device type offers, in the order of its description.
std::vector<std::string> unitsOffered(const DeviceType& device) {
    std::vector<std::string> units;
    const DeviceTypeActorVariants& variants = device.getActorVariants();
    for (auto entry = variants.beginInOrder(); entry != variants.endInOrder(); ++entry)
        units.push_back(unitOf((*entry)->second));
    return units;
}

std::vector<BlockTypeDirectory> directoriesOffered(Offer offer) {
    std::vector<BlockTypeDirectory> offered;
    std::copy_if(block_types::directories.begin(), block_types::directories.end(), std::back_inserter(offered),
                 [offer](const BlockTypeDirectory& directory) { return directory.offer == offer; });
    return offered;
}

class BlockTypeDirectories : public ::testing::Test {
protected:
    static void SetUpTestSuite() { project_file::loadInstalledTables(stagedData); }

    static DeviceTypeRegistry& devices() { return DeviceTypeRegistry::singleton(); }

    // The device type read from `description` below the installed devices.
    static std::shared_ptr<DeviceType> describedBy(const std::string& description) {
        const std::filesystem::path file = stagedData / "devices" / description;
        for (const std::shared_ptr<DeviceType>& type : devices().typesByXmlId())
            if (type->getBasePath() / type->getFileName() == file)
                return type;
        return nullptr;
    }
};

TEST_F(BlockTypeDirectories, TheGenericDeviceOffersItsBlockTypesInTheOrderOfTheirPlaces) {
    std::vector<BlockTypeDirectory> generic = directoriesOffered(Offer::Generic);
    ASSERT_GT(generic.size(), 50u);
    std::sort(generic.begin(), generic.end(),
              [](const BlockTypeDirectory& first, const BlockTypeDirectory& second) { return first.place < second.place; });
    std::vector<std::string> expected;
    for (const BlockTypeDirectory& directory : generic)
        expected.emplace_back(directory.unitId);
    const auto device = devices().getByXmlId(util::XmlString("Generic"));
    ASSERT_TRUE(device);
    EXPECT_EQ(unitsOffered(*device), expected);
}

TEST_F(BlockTypeDirectories, EachOtherIsOfferedByTheDeviceItDeclares) {
    for (const BlockTypeDirectory& directory : directoriesOffered(Offer::Device)) {
        const auto device = describedBy(directory.device);
        ASSERT_TRUE(device) << "blocks/" << directory.name << ": no device type read from " << directory.device;
        const std::vector<std::string> units = unitsOffered(*device);
        EXPECT_NE(std::find(units.begin(), units.end(), directory.unitId), units.end())
            << "blocks/" << directory.name << ": " << directory.device << " offers no " << directory.unitId;
    }

    // A project's global-variable device offers a reader and a writer for
    // each variable, of the block types that declare it.
    const auto project = orvogen::model::Project::create();
    project->addGlobalVariable("level", orvogen::model::TypeRegistry::singleton().getType(util::XmlString("float")));
    std::set<std::string> offeredForVariables;
    for (const auto& [name, variant] : project->variableDevice()->dynamicActorVariants())
        offeredForVariables.insert(unitOf(variant));
    std::set<std::string> declaredForVariables;
    for (const BlockTypeDirectory& directory : directoriesOffered(Offer::Variables))
        declaredForVariables.insert(directory.unitId);
    EXPECT_EQ(offeredForVariables, declaredForVariables);

    // No installed device offers a type that declares none.
    for (const BlockTypeDirectory& directory : directoriesOffered(Offer::Unoffered)) {
        for (const std::shared_ptr<DeviceType>& type : devices().typesByXmlId()) {
            const std::vector<std::string> units = unitsOffered(*type);
            EXPECT_EQ(std::find(units.begin(), units.end(), directory.unitId), units.end())
                << "blocks/" << directory.name << " is UNOFFERED, yet " << type->getXmlId() << " offers it";
        }
        EXPECT_FALSE(offeredForVariables.count(directory.unitId)) << directory.name;
    }
}

// The names and descriptions of connectors and state variables the staged
// description of the block type shows.
std::vector<QString> textsShown(const BlockTypeDirectory& directory) {
    QFile file(QString::fromStdString((stagedData / "units" / (std::string(directory.name) + ".unit") / "unit.xml").string()));
    QDomDocument document;
    EXPECT_TRUE(file.open(QIODevice::ReadOnly) && document.setContent(&file)) << file.fileName().toStdString();
    std::vector<QString> texts;
    const QDomNodeList names = document.elementsByTagName(QStringLiteral("unit:name"));
    for (int index = 0; index < names.size(); ++index)
        texts.push_back(names.at(index).toElement().text());
    const QDomNodeList infos = document.elementsByTagName(QStringLiteral("unit:info"));
    for (int index = 0; index < infos.size(); ++index) {
        const QDomElement description = infos.at(index).firstChildElement(QStringLiteral("unit:description"));
        if (!description.isNull())
            texts.push_back(description.text());
    }
    return texts;
}

// Translation files name their elements with the prefix "tr".
struct TranslationPrefix {
    TranslationPrefix() { zeb::qt::translation::Manager::singleton().setXmlNamespace(QStringLiteral("tr")); }
    ~TranslationPrefix() { zeb::qt::translation::Manager::singleton().setXmlNamespace(QString()); }
};

TEST_F(BlockTypeDirectories, EachTranslatesEveryTextItShows) {
    const TranslationPrefix prefix;
    for (const BlockTypeDirectory& directory : block_types::directories) {
        const std::filesystem::path translations =
            testing_support::sourceDir() / "blocks" / directory.name / "translations.xml";
        zeb::qt::translation::Loader loader;
        loader.setStopOnError(true);
        ASSERT_TRUE(loader.load(QString::fromStdString(translations.string())))
            << loader.currentError().toStdString();
        for (const QString& text : textsShown(directory)) {
            const QString key = zeb::qt::translation::Container::removeArgs(text);
            EXPECT_FALSE(loader.container()->tr(key, QStringLiteral("de"), false).isEmpty())
                << translations.string() << " has no German for \"" << text.toStdString() << "\"";
        }
    }
}

} // namespace
