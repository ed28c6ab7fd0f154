#include "tolvane/sdf/model/DataflowServices.h"

#include "orvogen/model/Project.h"
#include "orvogen/sdf/ActorVariantRegistry.h"

namespace tolvane::sdf::model {

namespace {

std::shared_ptr<DataflowServices>& installedServices() {
    static std::shared_ptr<DataflowServices> services = std::make_shared<DataflowServices>();
    return services;
}

} // namespace

void DataflowServices::install(std::shared_ptr<DataflowServices> services) {
    installedServices() = services ? std::move(services) : std::make_shared<DataflowServices>();
}

const DataflowServices& DataflowServices::get() {
    return *installedServices();
}

QString DataflowServices::variantName(const orvogen::model::Project& project,
                                      const VariantId& variant) const {
    const auto descriptor = project.actorVariantRegistry()->getType(variant);
    return descriptor ? descriptor->getName().toQString() : QString();
}

QString DataflowServices::translateVariantText(const orvogen::model::Project&, const VariantId&,
                                               const QString& text) const {
    return text;
}

QString DataflowServices::translateTypeText(const util::UniqueId<orvogen::sdf::ActorType>&,
                                            const QString& text) const {
    return text;
}

QString DataflowServices::deviceName(const util::XmlString&, const QString& instanceName) const {
    return instanceName;
}

QPixmap DataflowServices::schematicIcon(const orvogen::model::Project&, const VariantId&) const {
    return {};
}

QAction* DataflowServices::helpAction(const QString&) const {
    return nullptr;
}

} // namespace tolvane::sdf::model
