#pragma once

#include "util/UniqueId.h"
#include "util/XmlString.h"

#include <QPixmap>
#include <QString>
#include <memory>

class QAction;

namespace orvogen::model {
class Project;
}
namespace orvogen::sdf {
class ActorType;
class ActorVariantDescriptor;
} // namespace orvogen::sdf

namespace tolvane::sdf::model {

// What the dataflow controller and its items ask of the editor's neighbours:
// the GUI block-type and device-type registries and the help system. The
// application installs the real ones once for the process (`install`). This
// base serves a process without them: texts stay untranslated, names come
// from the core model, and there is no icon and no help.
class DataflowServices {
public:
    using VariantId = util::UniqueId<orvogen::sdf::ActorVariantDescriptor>;

    virtual ~DataflowServices() = default;

    static void install(std::shared_ptr<DataflowServices> services);
    static const DataflowServices& get();

    // The display name of a block variant of the project.
    virtual QString variantName(const orvogen::model::Project& project, const VariantId& variant) const;
    // A text of a block variant's or block type's description, translated.
    virtual QString translateVariantText(const orvogen::model::Project& project, const VariantId& variant,
                                         const QString& text) const;
    virtual QString translateTypeText(const util::UniqueId<orvogen::sdf::ActorType>& type,
                                      const QString& text) const;
    // A device instance's name translated for its device type.
    virtual QString deviceName(const util::XmlString& deviceType, const QString& instanceName) const;
    // The block variant's picture on the schematic.
    virtual QPixmap schematicIcon(const orvogen::model::Project& project, const VariantId& variant) const;
    // The help system's action bound to the topic of the key.
    virtual QAction* helpAction(const QString& key) const;
};

} // namespace tolvane::sdf::model
