#pragma once

#include "orvogen/model/Project.h"
#include "orvoutil/Log.h"
#include "plugin/plugin/ConfigCallback.h"
#include "plugin/plugin/ConfigurablePlugin.h"
#include "util/Config.h"
#include "util/KeyValueFilter.h"
#include "util/Plugin.h"

#include <memory>
#include <string>

namespace util {

// The holder of a plug-in that has settings (uploaders, debuggers). It hands the
// environment filter and the declared configuration of the plug-in's description
// to the object it creates, and answers the object's reads and writes of its
// settings from one group of the attached project's settings, where every value
// is kept as text. Without a project, reads give the empty value and writes are
// dropped. The holder takes no lock of its own.
template <class InterfaceType, class ObjectType>
class ConfigurablePlugin : public Plugin<InterfaceType, ObjectType, Destroy>,
                           public ::plugin::plugin::ConfigCallback {
public:
    ConfigurablePlugin(const XmlString& identifier, const KeyValueFilter& environment, const Config& config,
                       std::shared_ptr<PluginInfo> info, const std::string& settingsGroup,
                       const std::string& symbol, const std::string& kind)
        : Plugin<InterfaceType, ObjectType, Destroy>(identifier, std::move(info), symbol, kind),
          m_environment(environment), m_config(config), m_settingsGroup(settingsGroup) {}

    // The text stored under the key in the settings group; the empty text when
    // the key is not set.
    zeb::core::variant::Variant readConfig(const char* key) override {
        if (!m_project)
            return zeb::core::variant::Variant();
        return zeb::core::variant::Variant(settingsGroup().getValue(key, std::string()));
    }

    void writeConfig(const char* key, zeb::core::variant::Variant value) override {
        if (m_project)
            settingsGroup().setValue(key, value.toString());
    }

    // An empty pointer detaches the holder from its project.
    void setProject(std::shared_ptr<orvogen::model::Project> project) { m_project = std::move(project); }
    bool hasProject() const { return m_project != nullptr; }

    // The declared configuration variables with their defaults.
    void copyConfiguration(KeyValue& target) const { target = m_config; }

protected:
    // A derived holder creates the object first, then calls this to configure
    // it. An interface that created no object is reported.
    void loadPlugin() override {
        if (this->m_object) {
            ::plugin::plugin::ConfigurablePlugin& object = *this->m_object;
            object.setEnvironment(m_environment);
            object.setConfig(m_config);
        } else if (this->m_interface) {
            orvoutil::Log::singleton() << orvoutil::Log::Error << "Failed to create plugin \""
                                       << this->m_identifier.toStdString() << "\"!" << '\n';
        }
    }

private:
    KeyValue& settingsGroup() { return m_project->settings()->getChildren(m_settingsGroup); }

    KeyValueFilter m_environment;
    Config m_config;
    std::string m_settingsGroup;
    std::shared_ptr<orvogen::model::Project> m_project;
};

} // namespace util
