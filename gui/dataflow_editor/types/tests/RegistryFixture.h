/*
 * Helpers that turn translations into plain rows, write small test files and stand in for a
 * device. A container and a file both end up as the same kind of rows, so two ways of reading a
 * translation can be compared with a simple equality. The device stub reports a description path
 * and answers the rest of its interface with fixed values.
 */
#pragma once

// Unit types, block variants and translation files in a temporary
// installation, for the tests of the GUI registries.

#include "orvogen/sdf/ActorDevice.h"
#include "testing/TemporaryDirectory.h"
#include "zeb/qt/translation/Container.h"
#include "zeb/qt/translation/Loader.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace tolvane_testing {

// (key, language, text) of every text a container holds; a single row
// "(none)" for no container.
using TranslationRow = std::tuple<std::string, std::string, std::string>;
// Rows follow the order of the container's keys and languages, so a comparison of two lists also
// compares that order. A container without texts gives no rows, which keeps it apart from the
// single row for no container.
inline std::vector<TranslationRow> rowsOf(const std::shared_ptr<zeb::qt::translation::Container>& container) {
    if (!container)
        return {{"(none)", "", ""}};
    std::vector<TranslationRow> rows;
    for (const QString& key : container->keys()) {
        const auto item = container->item(key);
        for (const QString& lang : item.languages())
            rows.emplace_back(key.toStdString(), lang.toStdString(), item.tr(lang, false).toStdString());
    }
    return rows;
}

// What the standalone loader reads of the file itself.
inline std::vector<TranslationRow> rowsOfFile(const std::filesystem::path& file) {
    // The loader may go at the end of the function because the rows hold copies of the texts. A
    // failed load is shown as the "(none)" row.
    zeb::qt::translation::Loader loader;
    return rowsOf(loader.load(QString::fromStdString(file.string())) ? loader.container() : nullptr);
}

// A translations block of items "key" -> German text.
inline std::string translationsBlock(const std::vector<std::pair<std::string, std::string>>& items) {
    // The block declares its own prefix, so it can be put into any document. Keys and texts are
    // inserted as they are, so characters such as & must already be escaped.
    std::string block = "<tr:translations xmlns:tr=\"http://tolvane.invalid/schema/translation\">";
    for (const auto& [key, german] : items)
        block += "<tr:item tr:key=\"" + key + "\"><tr:translation tr:lang=\"de\">" + german +
                 "</tr:translation></tr:item>";
    return block + "</tr:translations>";
}

// Creates missing parent directories first, since QImage does not. A failed assertion returns from
// here only, and the calling test runs on.
inline void writeImage(const std::filesystem::path& file, QSize size, const QColor& colour) {
    std::filesystem::create_directories(file.parent_path());
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
}

// A device instance that only knows where its type was described.
class DescribedDevice : public orvogen::sdf::ActorDevice {
public:
    explicit DescribedDevice(std::filesystem::path description) : m_description(std::move(description)) {}

    const util::XmlString& instanceName() const override { return m_name; }
    // Code under test that asks this device for its project or callback gets null.
    orvogen::model::Project* getProject() const override { return nullptr; }
    ::plugin::simulation::DeviceCallback* getDeviceCallback() override { return nullptr; }
    // The origin pairs the fixed name "Described" with the path given to the constructor, which is
    // what a test varies.
    std::optional<TypeOrigin> deviceTypeOrigin() const override {
        return TypeOrigin{util::XmlString("Described"), m_description.string()};
    }
    // Any variant is answered with this same device, whatever its descriptor says.
    ActorDevice* findActorVariantDeviceInstance(const orvogen::sdf::ActorVariantDescriptor&) override {
        return this;
    }
    // Nothing is counted: the available quantity is 0, yet claiming and freeing both report
    // success, and the use counts are ignored.
    int getAvailableQuantity(orvogen::sdf::Model*, const util::XmlString&) const override { return 0; }
    bool claimResources(orvogen::sdf::Model*,
                        const orvogen::sdf::ActorVariantResourceRequirementContainer&) override {
        return true;
    }
    bool freeResources(orvogen::sdf::Model*,
                       const orvogen::sdf::ActorVariantResourceRequirementContainer&) override {
        return true;
    }
    void incrementActorVariantGlobalUseCount(const util::XmlString&) override {}
    void decrementActorVariantGlobalUseCount(const util::XmlString&) override {}

private:
    util::XmlString m_name{"Described"};
    std::filesystem::path m_description;
};

} // namespace tolvane_testing
