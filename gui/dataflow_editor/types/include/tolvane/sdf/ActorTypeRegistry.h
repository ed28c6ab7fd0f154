#pragma once

#include "orvogen/model/GuiInfo.h"
#include "orvogen/observer/DataRole.h"
#include "util/UniqueId.h"
#include "util/observer/Observer.h"

#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

namespace zeb::core::variant {
class Variant;
}

namespace zeb::qt::translation {
class Container;
}

namespace orvogen::sdf {
class ActorType;
class ActorTypeRegistry;
class ActorVariantDescriptor;
class ActorVariantRegistry;
} // namespace orvogen::sdf

namespace tolvane::sdf {

// What the editors need of the block types beyond the core's unit library:
// translated texts, the library icon and the scene image of every block
// variant. A unit's own translations win over the installation's
// "global.xml"; texts neither knows stay as written. Images may be image maps
// (".map") and may be composed from a base image and overlays. Lives in the
// GUI thread; caches fill on first use and are never emptied, so references
// handed out stay valid for the registry's life.
class ActorTypeRegistry
    : public QObject,
      public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant> {
    Q_OBJECT

public:
    using TypeId = util::UniqueId<orvogen::sdf::ActorType>;
    using VariantId = util::UniqueId<orvogen::sdf::ActorVariantDescriptor>;
    using VariantRegistryPtr = std::shared_ptr<orvogen::sdf::ActorVariantRegistry>;
    using ContainerPtr = std::shared_ptr<zeb::qt::translation::Container>;
    // Named rectangles of an image map, by key.
    using ImageMapItems = std::map<std::string, QRect>;
    using SearchDirectories = std::vector<std::filesystem::path>;

    // The registry over the core's unit library.
    static ActorTypeRegistry& singleton();
    // Tests make registries over unit libraries of their own.
    explicit ActorTypeRegistry(orvogen::sdf::ActorTypeRegistry& unitLibrary);
    ~ActorTypeRegistry() override;

    // Reads "global.xml" of the settings' "translationsdir" (a failure is
    // shown in the log window), takes in the unit types the unit library
    // holds already and then hears of every one it registers.
    void init();
    void done();

    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;
    void typeAdded(const std::shared_ptr<orvogen::sdf::ActorType>& type);

    // The unit identifier of a type of the core's unit library.
    static QString typeName(const TypeId& type);

    // Through "global.xml" only; the text itself when it has no translation.
    QString translate(const QString& text) const;
    // Through the type's own translations, then through "global.xml".
    QString translateTypeText(const TypeId& type, const QString& text) const;
    QString displayName(const TypeId& type) const;
    QString description(const TypeId& type) const;
    // Through the translations of the variant's unit type, then through
    // "global.xml".
    QString translateVariantText(const VariantRegistryPtr& variants, const VariantId& variant,
                                 const QString& text);

    const QPixmap& icon(const VariantRegistryPtr& variants, const VariantId& variant);
    const QPixmap& schematicIcon(const VariantRegistryPtr& variants, const VariantId& variant);

    // The image `name` of the first search directory holding an entry of that
    // name; an image map (suffix ".map") gives its image and, when `items` is
    // given, its named rectangles. Null when nothing loads; errors are logged.
    static QPixmap loadImageMap(const std::string& name, const SearchDirectories& directories,
                                ImageMapItems* items = nullptr);
    // The base image with the overlays painted on it, made once per distinct
    // base name and overlay list and then served from a cache. Null when the
    // base does not load; an overlay that fails is logged and left out.
    static QPixmap composeIcon(const std::string& baseName, const SearchDirectories& directories,
                               const orvogen::model::GuiInfo::IconSpec& overlays);
    // The key composed icons are cached under.
    static QByteArray composedIconKey(const std::string& baseName,
                                      const orvogen::model::GuiInfo::IconSpec& overlays);

private:
    // Which of a variant's two pictures is asked for.
    struct Picture;
    static const Picture libraryPicture;
    static const Picture scenePicture;

    // The translations of the description the type was read from, taken once
    // per file from the document the unit library parsed; null when it holds
    // none or the type was not read from a file.
    ContainerPtr unitTranslations(const orvogen::sdf::ActorType& type);
    QString translateThrough(const ContainerPtr& container, const QString& text) const;
    const orvogen::sdf::ActorVariantDescriptor& variantOf(const VariantRegistryPtr& variants,
                                                          const VariantId& variant) const;
    std::shared_ptr<orvogen::sdf::ActorType> typeOf(const TypeId& type) const;
    // Null when the variant has no picture of its own or that of its type.
    const QPixmap* picture(const Picture& kind, const VariantRegistryPtr& variants, const VariantId& variant);

    orvogen::sdf::ActorTypeRegistry& m_unitLibrary;
    QMap<TypeId, ContainerPtr> m_typeTranslations;
    QMap<VariantId, ContainerPtr> m_variantTranslations;
    // By the unit library's documents, which live as long as it does.
    QMap<const xercesc::DOMDocument*, ContainerPtr> m_translationFiles;
    std::map<TypeId, QPixmap> m_typeIcons;
    std::map<VariantId, QPixmap> m_variantIcons;
    std::map<TypeId, QPixmap> m_typeSchematicIcons;
    std::map<VariantId, QPixmap> m_variantSchematicIcons;
    ContainerPtr m_globalTranslations;
    QPixmap m_defaultIcon;
};

} // namespace tolvane::sdf
