// The project's platform and tool chain live in its "codegen" settings by
// identifier; these members of Project live beside the registries they ask.
#include "orvogen/Exceptions.h"
#include "orvogen/gen/build/CodegenSettings.h"
#include "orvogen/gen/build/PlatformRegistry.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/model/Project.h"

namespace orvogen::model {

using orvogen::gen::build::CodegenSettings;
using orvogen::gen::build::Platform;
using orvogen::gen::build::PlatformRegistry;
using orvogen::gen::build::ToolChain;
using orvogen::gen::build::ToolChainRegistry;

namespace {

util::KeyValue& projectCodegenSettings(const Project& project) {
    return project.settings()->getChildren(ProjectSettings::CODEGEN);
}

// Stores a registered identifier under the key, or throws NotFound.
template <class NotFound, class Registry>
void storeBuildTarget(const Project& project, const std::string& key, const util::XmlString& id,
                      const Registry& registry) {
    if (!registry.get(id))
        throw NotFound(id);
    projectCodegenSettings(project).setValue(key, id.toStdString());
}

// The registered object the key names: empty when it names none, NotFound
// when it names one that is not registered.
template <class NotFound, class Registry>
auto storedBuildTarget(const Project& project, const std::string& key, const Registry& registry)
    -> decltype(registry.get(util::XmlString())) {
    const util::XmlString id(projectCodegenSettings(project).getValue(key, std::string()));
    if (id.isEmpty())
        return nullptr;
    auto found = registry.get(id);
    if (!found)
        throw NotFound(id);
    return found;
}

} // namespace

void Project::setPlatform(const util::XmlString& id) {
    storeBuildTarget<PlatformNotFound>(*this, CodegenSettings::PLATFORM, id, PlatformRegistry::singleton());
}

void Project::setPlatform(const std::shared_ptr<Platform>& platform) {
    setPlatform(platform->getXmlId());
}

std::shared_ptr<Platform> Project::getPlatform() const {
    return storedBuildTarget<PlatformNotFound>(*this, CodegenSettings::PLATFORM,
                                               PlatformRegistry::singleton());
}

void Project::setToolChain(const util::XmlString& id) {
    storeBuildTarget<ToolChainNotFound>(*this, CodegenSettings::TOOLCHAIN, id,
                                        ToolChainRegistry::singleton());
}

void Project::setToolChain(const std::shared_ptr<ToolChain>& toolChain) {
    setToolChain(toolChain->getXmlId());
}

std::shared_ptr<ToolChain> Project::getToolChain() const {
    return storedBuildTarget<ToolChainNotFound>(*this, CodegenSettings::TOOLCHAIN,
                                                ToolChainRegistry::singleton());
}

} // namespace orvogen::model
