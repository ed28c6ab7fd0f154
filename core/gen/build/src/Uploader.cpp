/*
 * Wraps the uploader object of a plug-in library and forwards upload requests to it. The object is
 * created during construction and stays null when the plug-in offers no interface, so the
 * forwarding methods test it before use.
 */
#include "orvogen/gen/build/Uploader.h"

namespace orvogen::gen::build {

std::shared_ptr<Uploader> Uploader::create(const util::XmlString& identifier,
                                           const util::KeyValueFilter& environment,
                                           const util::Config& config, std::shared_ptr<util::PluginInfo> info,
                                           const std::string& settingsGroup, const std::string& symbol,
                                           const std::string& kind) {
    return std::shared_ptr<Uploader>(
        new Uploader(identifier, environment, config, std::move(info), settingsGroup, symbol, kind));
}

Uploader::Uploader(const util::XmlString& identifier, const util::KeyValueFilter& environment,
                   const util::Config& config, std::shared_ptr<util::PluginInfo> info,
                   const std::string& settingsGroup, const std::string& symbol, const std::string& kind)
    : ConfigurablePlugin(identifier, environment, config, std::move(info), settingsGroup, symbol, kind),
      Registrable(identifier) {
    // Called from this constructor because the base constructor runs before the object is an
    // Uploader and could not reach this class's loadPlugin().
    loadPlugin();
}

Uploader::~Uploader() {
    // The uploader owns the plug-in's object. It is deleted here, before the base classes are
    // destroyed, because it was given pointers to this uploader.
    delete m_object;
    m_object = nullptr;
}

void Uploader::loadPlugin() {
    if (m_interface)
        m_object = m_interface->loadUploader(m_identifier.toStdString().c_str(), this, this);
    ConfigurablePlugin::loadPlugin();
}

bool Uploader::isAvailable(::plugin::upload::LogFormatter& log) {
    return hasProject() && m_object && m_object->isAvailable(log);
}

// Repeats the availability check, which also guards against a null m_object. A false result can
// therefore mean that no project is set, that the plug-in is unavailable or that the upload itself
// failed.
bool Uploader::uploadImage(const char* imagePath, const char* buildDirectory,
                           ::plugin::upload::LogFormatter& log) {
    return isAvailable(log) && m_object->uploadImage(imagePath, buildDirectory, log);
}

// Needs neither a project nor an available device; without a plug-in object it does nothing.
void Uploader::releaseFromReset() {
    if (m_object)
        m_object->releaseFromReset();
}

::plugin::upload::UploaderWidget* Uploader::getWidget() {
    return m_object ? m_object->getWidget() : nullptr;
}

} // namespace orvogen::gen::build
