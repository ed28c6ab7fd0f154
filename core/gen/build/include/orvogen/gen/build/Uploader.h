#pragma once

#include "plugin/upload/Interface.h"
#include "plugin/upload/PlugAndPlayCallback.h"
#include "plugin/upload/Uploader.h"
#include "util/ConfigurablePlugin.h"
#include "util/Registrable.h"
#include "util/SharedForThisEnabled.h"
#include "util/WidgetPlugin.h"

#include <memory>
#include <set>
#include <string>

namespace util {

// Uploader objects do not derive plugin::plugin::Plugin, so they have no
// remove: they are given back through their virtual destructor, which runs in
// the library that made them.
template <>
inline void Plugin<::plugin::upload::Interface, ::plugin::upload::Uploader, Destroy>::destroyPlugin(Destroy) {
    delete m_object;
}

} // namespace util

namespace orvogen::device::model {
class DeviceType;
}

namespace orvogen::gen::build {

// One installed uploader: its plug-in library and the uploader object made
// from it, with the settings of the project it serves. It passes the code
// generation dialog's requests on to the object and turns the modules the
// object detects on the board into announcements, and into new device types,
// of the device type registry. An uploader exists even when its library or
// object could not be made; its requests then answer false or null.
//
// The plug-in calls the plug-and-play callback from its own module-detection
// thread only, so its state takes no lock.
class Uploader : public util::SharedForThisEnabled<Uploader>,
                 public util::ConfigurablePlugin<::plugin::upload::Interface, ::plugin::upload::Uploader>,
                 public util::WidgetPlugin<::plugin::upload::UploaderWidget>,
                 public util::Registrable<util::UniqueId<Uploader>>,
                 public ::plugin::upload::PlugAndPlayCallback {
public:
    // Loads the library the descriptor names for `kind`, through its factory
    // `symbol`, and makes the uploader called `identifier`.
    static std::shared_ptr<Uploader>
    create(const util::XmlString& identifier, const util::KeyValueFilter& environment,
           const util::Config& config, std::shared_ptr<util::PluginInfo> info,
           const std::string& settingsGroup, const std::string& symbol, const std::string& kind);
    // Gives the object back before the plug-and-play state goes, so that no
    // late report of the detection thread meets a half-destroyed uploader.
    ~Uploader() override;

    // False without a project or an object.
    bool isAvailable(::plugin::upload::LogFormatter& log);
    // Uploads only when the object says it is available.
    bool uploadImage(const char* imagePath, const char* buildDirectory, ::plugin::upload::LogFormatter& log);
    void releaseFromReset();
    // Null when there is none; the debugging engine borrows the board's line
    // through it.
    ::plugin::upload::Uploader* getUploader() const { return m_object; }
    // The widget's refresh (its update) joins here once the uploader widget
    // class exists; until then the widget is handed on as the object made it.
    ::plugin::upload::UploaderWidget* getWidget() override;

    // Plug-and-play reports. A device type counts as registered when the
    // device type registry knows its identifier; announcing one tells the
    // registry's observers it is present (RegistryEntryChanged).

    // Announces a registered type (false), or starts defining a new one with
    // that display name (true); false and nothing done while a definition is
    // under way.
    bool beginDeviceDefinition(const char* name, const char* typeId, const char* unused) override;
    // Announces a registered type (true); false for any other.
    bool addDeviceDefinition(const char* unused, const char* typeId) override;
    // Drops the definition under way.
    bool cancelDeviceDefinition() override;
    // Registers the definition under way, announces it as added and as
    // present, and returns to idle. Always false.
    bool endDeviceDefinition() override;
    // Tells the observers that an announced type is gone (RegistryEntryRemoved)
    // and drops the definition under way; the type stays registered.
    bool removeDeviceDefinition(const char* typeId) override;
    // Makes a registered type a sub-device of the current device, or of the
    // current device's parent, and the current device.
    bool createSubDevice(const char* instanceName, const char* typeId) override;
    bool createSiblingDevice(const char* instanceName, const char* typeId) override;
    // Moves the current device up to its parent, never above the definition.
    bool endSubDevice() override;

protected:
    void loadPlugin() override;

private:
    Uploader(const util::XmlString& identifier, const util::KeyValueFilter& environment,
             const util::Config& config, std::shared_ptr<util::PluginInfo> info,
             const std::string& settingsGroup, const std::string& symbol, const std::string& kind);

    void announce(const util::XmlString& typeId);
    bool createDevice(const std::shared_ptr<orvogen::device::model::DeviceType>& parent,
                      const char* instanceName, const char* typeId);

    std::shared_ptr<orvogen::device::model::DeviceType> m_definition;
    std::shared_ptr<orvogen::device::model::DeviceType> m_currentDevice;
    std::set<std::string> m_announced;
};

} // namespace orvogen::gen::build
