/*
 * Gives the editor its pictures and translated texts for unit types and their variants. Types
 * arrive through the library's notifications, or through the walk in init() if they were loaded
 * earlier, and typeAdded() stores their pictures and translations by type id. Variants are handled
 * on demand: a request leads from the variant to its type, and what it finds is kept by variant
 * id. A text is looked up in the unit's own translations, then in the global ones, and otherwise
 * stays as it is. Call init() before use and done() to end the notifications.
 */
#include "tolvane/sdf/ActorTypeRegistry.h"

#include "orvogen/sdf/ActorDevice.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeInfo.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "tolvane/Helpers.h"
#include "tolvane/sdf/UnitTranslations.h"
#include "util/Exception.h"
#include "util/PluginInfo.h"
#include "zeb/core/variant/Variant.h"
#include "zeb/qt/log/Log.h"
#include "zeb/qt/translation/Container.h"
#include "zeb/qt/translation/Loader.h"

#include <QSettings>

namespace tolvane::sdf {

using orvogen::model::GuiInfo;

// Selects the members that one sort of picture uses, as pointers to members, so that picture()
// serves library and scene icons with the same steps. An instance must not mix the two sorts, or
// one would fill the other's cache.
struct ActorTypeRegistry::Picture {
    std::map<VariantId, QPixmap> ActorTypeRegistry::*variantCache;
    std::map<TypeId, QPixmap> ActorTypeRegistry::*typeFallback;
    util::XmlString GuiInfo::*file;
    std::shared_ptr<GuiInfo::IconSpec> GuiInfo::*overlays;
};

const ActorTypeRegistry::Picture ActorTypeRegistry::libraryPicture{
    &ActorTypeRegistry::m_variantIcons, &ActorTypeRegistry::m_typeIcons, &GuiInfo::m_iconFile,
    &GuiInfo::m_iconSpec};
const ActorTypeRegistry::Picture ActorTypeRegistry::scenePicture{
    &ActorTypeRegistry::m_variantSchematicIcons, &ActorTypeRegistry::m_typeSchematicIcons,
    &GuiInfo::m_schematicIconFile, &GuiInfo::m_schematicIconSpec};

namespace {

// The directory a unit type was described in; empty for a type that was not
// read from a file.
std::filesystem::path unitTypeDirectory(const orvogen::sdf::ActorType& type) {
    const auto& info = type.getTypeInfo();
    if (!info || !info->getPluginInfo())
        return {};
    return info->getPluginInfo()->getPath();
}

// Type pictures are plain image files: an image map is not resolved here as it is for variants,
// and a missing or unreadable file gives a null pixmap.
QPixmap loadUnitTypeImage(const std::filesystem::path& directory, const std::filesystem::path& file) {
    return QPixmap(toQString(directory / file));
}

// What the log window says of translations that did not load. The loader
// names the file only once it has opened it, and gives no reason for a file
// without translations.
QString globalTranslationsError(const zeb::qt::translation::Loader& loader, const QString& path) {
    // For the path "p" there are three outcomes: an error that does not start with "p: " becomes
    // "p: cannot be read", exactly "p: " becomes "p: holds no translations", and "p: some reason"
    // is passed on unchanged.
    const QString error = loader.currentError();
    const QString opened = path + QStringLiteral(": ");
    if (!error.startsWith(opened))
        return opened + QStringLiteral("cannot be read");
    return error == opened ? opened + QStringLiteral("holds no translations") : error;
}

} // namespace

ActorTypeRegistry& ActorTypeRegistry::singleton() {
    static ActorTypeRegistry registry(orvogen::sdf::ActorTypeRegistry::singleton());
    return registry;
}

ActorTypeRegistry::ActorTypeRegistry(orvogen::sdf::ActorTypeRegistry& unitLibrary)
    : m_unitLibrary(unitLibrary), m_defaultIcon(25, 25) {
    // A pixmap made from a size alone has undefined contents until it is filled.
    m_defaultIcon.fill(Qt::lightGray);
}

ActorTypeRegistry::~ActorTypeRegistry() {
    detachFromObservables();
}

void ActorTypeRegistry::init() {
    const QString path =
        QSettings().value(QStringLiteral("translationsdir")).toString() + QStringLiteral("/global.xml");
    zeb::qt::translation::Loader loader;
    // A failed load is only logged: m_globalTranslations stays as it was, and while it is null
    // translate() hands texts back unchanged.
    if (loader.load(path))
        m_globalTranslations = loader.container();
    else
        zeb::qt::log::Log::singleton().postLog(globalTranslationsError(loader, path),
                                               zeb::qt::log::Log::MessageReceivedEvent::unleveled);
    m_unitLibrary.registerObserver(this);
    // Types loaded before the start are announced no more; without this they
    // would show the stand-in picture and untranslated texts.
    for (auto entry = m_unitLibrary.getByIdBegin(); entry != m_unitLibrary.getByIdEnd(); ++entry)
        typeAdded(orvogen::sdf::ActorTypeRegistry::valueFromIterator(entry));
}

void ActorTypeRegistry::done() {
    m_unitLibrary.deregisterObserver(this);
}

void ActorTypeRegistry::on_notify(const orvogen::observer::DataRole& role, ObservableType*,
                                  const zeb::core::variant::Variant& value) {
    if (role != orvogen::observer::DataRole::RegistryEntryAdded)
        return;
    if (const auto type = m_unitLibrary.getType(value.get<util::XmlString>()))
        typeAdded(type);
}

void ActorTypeRegistry::typeAdded(const std::shared_ptr<orvogen::sdf::ActorType>& type) {
    const std::filesystem::path directory = unitTypeDirectory(*type);
    if (const ContainerPtr container = unitTranslations(*type))
        m_typeTranslations.insert(type->getId(), container);
    const auto& info = *type->getTypeInfo();
    // Becomes true only when the icon really loaded. An unreadable icon stays in m_typeIcons as a
    // null pixmap but is not copied as the scene picture, so schematicIcon() goes on to icon() for
    // it.
    bool hasIcon = false;
    if (!info.getIcon().empty()) {
        const QPixmap& icon = m_typeIcons[type->getId()] = loadUnitTypeImage(directory, info.getIcon());
        hasIcon = !icon.isNull();
    }
    // A scene picture that is named but unreadable is stored as a null pixmap; the icon stands in
    // only for a type that names none.
    if (!info.getSchematicIcon().empty())
        m_typeSchematicIcons[type->getId()] = loadUnitTypeImage(directory, info.getSchematicIcon());
    else if (hasIcon)
        m_typeSchematicIcons[type->getId()] = m_typeIcons[type->getId()];
}

ActorTypeRegistry::ContainerPtr ActorTypeRegistry::unitTranslations(const orvogen::sdf::ActorType& type) {
    const auto& info = type.getTypeInfo();
    const xercesc::DOMDocument* description = info ? info->getDescription() : nullptr;
    if (!description)
        return nullptr;
    // The types of one file share its translations.
    const auto known = m_translationFiles.constFind(description);
    if (known != m_translationFiles.constEnd())
        return *known;
    const ContainerPtr container = readUnitTranslations(*description);
    // A null result is stored too, so a description without translations is searched once and not
    // again for each of its types.
    m_translationFiles.insert(description, container);
    return container;
}

// The result is the XML id, not the display name. The process-wide library is asked, not
// m_unitLibrary, and an unknown id gives a null string where typeOf() would throw.
QString ActorTypeRegistry::typeName(const TypeId& type) {
    const auto found = orvogen::sdf::ActorTypeRegistry::singleton().getType(type);
    return found ? found->getXmlId().toQString() : QString();
}

QString ActorTypeRegistry::translate(const QString& text) const {
    return m_globalTranslations ? m_globalTranslations->tr(text, true) : text;
}

// The choice is made for each text: one that the unit's container lacks still gets its global
// translation. The container may be null.
QString ActorTypeRegistry::translateThrough(const ContainerPtr& container, const QString& text) const {
    if (container && container->contains(text))
        return container->tr(text, true);
    return translate(text);
}

// value() yields a null container for a type without translations and for an unknown id, so the
// text then takes the global route and nothing is thrown.
QString ActorTypeRegistry::translateTypeText(const TypeId& type, const QString& text) const {
    return translateThrough(m_typeTranslations.value(type), text);
}

QString ActorTypeRegistry::displayName(const TypeId& type) const {
    return translateTypeText(type, typeOf(type)->getTypeInfo()->getName().toQString());
}

QString ActorTypeRegistry::description(const TypeId& type) const {
    const auto& annotations = typeOf(type)->getTypeInfo()->getAnnotations();
    return translateTypeText(type,
                             QString::fromStdString(annotations.getValue("description", std::string())));
}

// Keeps the variant's container, null included, so that only the first call goes from variant to
// type to description; that call throws when either id is unknown. The variant id alone is the
// key, whichever registry is passed.
QString ActorTypeRegistry::translateVariantText(const VariantRegistryPtr& variants, const VariantId& variant,
                                                const QString& text) {
    auto known = m_variantTranslations.constFind(variant);
    if (known == m_variantTranslations.constEnd()) {
        const ContainerPtr container =
            unitTranslations(*typeOf(variantOf(variants, variant).getActorTypeId()));
        known = m_variantTranslations.insert(variant, container);
    }
    return translateThrough(*known, text);
}

std::shared_ptr<orvogen::sdf::ActorType> ActorTypeRegistry::typeOf(const TypeId& type) const {
    const auto found = m_unitLibrary.getType(type);
    if (!found)
        throw util::Exception("No block type has the id " + type.toString());
    return found;
}

// The reference does not own the variant, so the registry has to keep it while the result is in
// use.
const orvogen::sdf::ActorVariantDescriptor& ActorTypeRegistry::variantOf(const VariantRegistryPtr& variants,
                                                                         const VariantId& variant) const {
    const auto found = variants->getType(variant);
    if (!found)
        throw util::Exception("No block variant has the id " + variant.toString());
    return *found;
}

// Returns null when the caller has to fall back. Otherwise the pointer leads into a std::map,
// whose entries do not move on insertion, so it stays valid while other pictures are added. A
// failure is not cached, and the next request searches again.
const QPixmap* ActorTypeRegistry::picture(const Picture& kind, const VariantRegistryPtr& variants,
                                          const VariantId& variant) {
    auto& cache = this->*kind.variantCache;
    if (const auto cached = cache.find(variant); cached != cache.end())
        return &cached->second;
    const auto& descriptor = variantOf(variants, variant);
    const auto type = typeOf(descriptor.getActorTypeId());
    // The order is the precedence: a file of the same name beside the device's description wins
    // over the one in the unit type's directory.
    SearchDirectories directories;
    if (const auto* device = descriptor.getDeviceInstance()) {
        if (const auto origin = device->deviceTypeOrigin(); origin && !origin->file.empty())
            directories.push_back(std::filesystem::path(origin->file).parent_path());
    }
    directories.push_back(unitTypeDirectory(*type));

    const GuiInfo& info = descriptor.getGuiInfo();
    const std::string name = (info.*kind.file).toStdString();
    // Only a variant that names no file takes the type's picture; a named file that fails to load
    // returns null further down. The type's entry may hold a null pixmap, which counts as found
    // and is returned as such.
    if (name.empty()) {
        const auto& typePictures = this->*kind.typeFallback;
        const auto typePicture = typePictures.find(type->getId());
        if (typePicture == typePictures.end())
            return nullptr;
        return &(cache[variant] = typePicture->second);
    }
    const auto& overlays = info.*kind.overlays;
    const QPixmap made =
        overlays ? composeIcon(name, directories, *overlays) : loadImageMap(name, directories);
    if (made.isNull())
        return nullptr;
    return &(cache[variant] = made);
}

const QPixmap& ActorTypeRegistry::icon(const VariantRegistryPtr& variants, const VariantId& variant) {
    const QPixmap* made = picture(libraryPicture, variants, variant);
    return made ? *made : m_defaultIcon;
}

// The type's scene picture comes before the variant's own icon. icon() is used when the variant's
// named scene file does not load, or when it names none and the type has no scene picture.
const QPixmap& ActorTypeRegistry::schematicIcon(const VariantRegistryPtr& variants,
                                                const VariantId& variant) {
    const QPixmap* made = picture(scenePicture, variants, variant);
    return made ? *made : icon(variants, variant);
}

} // namespace tolvane::sdf
