#pragma once

#include "orvogen/device/model/DeviceHost.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/device/model/ProjectDevices.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "testing/TemporaryDirectory.h"
#include "util/PluginLoader.h"
#include "util/XmlSerializer.h"
#include "util/XmlVocabulary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace device_testing {

using testing_support::CapturedLog;

inline std::filesystem::path installedData() {
    return testing_support::stagedDataDir();
}

inline std::filesystem::path testData() {
    return testing_support::sourceDir() / "core/device/tests/data";
}

// The process-wide tables the device model reads from: the installed schemas
// and type table, the unit types the tests name, and the directory of the test
// plug-ins. Other suites of this executable may empty the tables; each suite
// fills in what is missing.
class DeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const bool searched = [] {
            util::XmlSerializer::addGlobalEntityResolverSearchPath(installedData() / "schemas");
            util::PluginLoader::singleton().addGlobalSearchPath(testing_support::testPluginDir());
            return true;
        }();
        (void)searched;
        util::XmlSerializer running;
        if (!type("bool"))
            orvogen::model::TypeRegistry::loadTypes(installedData() / "config/types.xml");
        const std::pair<const char*, const char*> units[] = {
            {"Addition.unit", "ZEB GmbH Addition"},
            {"TypeCast.unit", "ZEB GmbH Type Cast"},
            {"GlobalVariableReader.unit", "ZEB GmbH Global Variable Reader"},
            {"GlobalVariableWriter.unit", "ZEB GmbH Global Variable Writer"}};
        orvogen::sdf::ActorTypeRegistry& library = orvogen::sdf::ActorTypeRegistry::singleton();
        for (const auto& [directory, id] : units) {
            if (!library.getType(util::XmlString(id)))
                library.loadActorTypes(installedData() / "units" / directory);
        }
    }

    static std::shared_ptr<orvogen::model::Type> type(const std::string& name) {
        return orvogen::model::TypeRegistry::singleton().getType(util::XmlString(name));
    }

private:
    util::XmlSerializer m_running;
};

// A notifying object standing in for a dataflow program: the device model
// only keeps programs as keys and hears them announced.
class ProgramStandIn
    : public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant> {};

// A project as device instances see it, with the device half of the project
// and stand-ins for its dataflow programs.
class TestHost : public orvogen::device::model::DeviceHost {
public:
    TestHost() : m_project(orvogen::model::Project::create()), m_devices(*m_project) {}

    orvogen::model::Project* project() const override { return m_project.get(); }
    std::vector<orvogen::sdf::Model*> dataflowPrograms() const override {
        std::vector<orvogen::sdf::Model*> programs;
        for (const auto& program : m_programs)
            programs.push_back(asModel(program.get()));
        return programs;
    }
    orvogen::sdf::Model* dataflowProgram(const ObservableType* sender) const override {
        for (const auto& program : m_programs) {
            if (program.get() == sender)
                return asModel(program.get());
        }
        return nullptr;
    }
    util::XmlString generateUniqueDeviceInstanceName(const util::XmlString& proposed) const override {
        return m_devices.generateUniqueDeviceInstanceName(proposed);
    }

    orvogen::device::model::ProjectDevices& devices() { return m_devices; }
    const std::shared_ptr<orvogen::model::Project>& projectPtr() const { return m_project; }

    // A new program, announced to the project's observers as the project
    // announces an initialised dataflow program.
    orvogen::sdf::Model* addProgram() {
        m_programs.push_back(std::make_unique<ProgramStandIn>());
        ProgramStandIn* program = m_programs.back().get();
        m_project->notify(orvogen::observer::DataRole::SDFModelInitialized, program,
                          zeb::core::variant::Variant());
        return asModel(program);
    }

    // A top-level instance of the type, added to the project.
    std::shared_ptr<orvogen::device::model::DeviceInstance>
    add(const std::shared_ptr<orvogen::device::model::DeviceType>& type, const std::string& name) {
        const auto instance = type->createDeviceInstance(this, util::XmlString(name));
        m_devices.addDeviceInstance(instance);
        return instance;
    }

private:
    static orvogen::sdf::Model* asModel(ProgramStandIn* program) {
        return reinterpret_cast<orvogen::sdf::Model*>(program);
    }

    std::shared_ptr<orvogen::model::Project> m_project;
    orvogen::device::model::ProjectDevices m_devices;
    std::vector<std::unique_ptr<ProgramStandIn>> m_programs;
};

using testing_support::TemporaryDirectory;

// A stand-alone description: root dev:device with `attributes` and `content`.
inline std::string deviceDocument(const std::string& attributes, const std::string& content) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dev:device xmlns:dev=\"" +
           util::vocabularyNamespace("device") + "\" xmlns:md=\"" + util::vocabularyNamespace("model") +
           "\" xmlns:var=\"" + util::vocabularyNamespace("variable") + "\" xmlns:plugin=\"" +
           util::vocabularyNamespace("plugin") + "\" xmlns:kv=\"" + util::vocabularyNamespace("keyvalue") +
           "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" +
           util::vocabularySchemaLocation("device") + "\" " + attributes + ">" + content + "</dev:device>\n";
}

// A variable declaration of a variable section.
inline std::string variable(const std::string& element, const std::string& name, const std::string& type,
                            const std::string& content = std::string()) {
    return "<dev:" + element + " var:varname=\"" + name + "\" var:type=\"" + type + "\">" + content +
           "</dev:" + element + ">";
}

inline std::string resource(const std::string& resourceClass, const std::string& name,
                            const std::string& more = std::string()) {
    return "<dev:resource dev:class=\"" + resourceClass + "\" dev:name=\"" + name + "\" " + more + "/>";
}

// The lines of the log that contain `text`.
inline std::vector<std::string> linesWith(const CapturedLog& log, const std::string& text) {
    std::vector<std::string> found;
    std::copy_if(log.lines().begin(), log.lines().end(), std::back_inserter(found),
                 [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    return found;
}

} // namespace device_testing
