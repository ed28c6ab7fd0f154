#pragma once

#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvoutil/Log.h"
#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "testing/TemporaryDirectory.h"
#include "util/XmlSerializer.h"
#include "util/XmlString.h"
#include "util/XmlVocabulary.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace sdf_testing {

inline std::filesystem::path dataDirectory() {
    return testing_support::stagedDataDir();
}

using testing_support::CapturedLog;

// The installed type table in the process-wide table, the installed schemas
// for the parser.
class InstalledTypeTable : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool added = [] {
            util::XmlSerializer::addGlobalEntityResolverSearchPath(dataDirectory() / "schemas");
            return true;
        }();
        (void)added;
        orvogen::model::TypeRegistry::done();
        orvogen::model::TypeRegistry::loadTypes(dataDirectory() / "config/types.xml");
    }
    void TearDown() override { orvogen::model::TypeRegistry::done(); }

    static std::shared_ptr<orvogen::model::Type> type(const std::string& name) {
        return orvogen::model::TypeRegistry::singleton().getType(util::XmlString(name));
    }

private:
    util::XmlSerializer m_running;
};

using testing_support::TemporaryDirectory;

// A registry of its own over a temporary tree of unit directories.
class UnitLibrary : public InstalledTypeTable {
protected:
    // Writes `content` as the description of the unit directory `directory`.
    std::filesystem::path writeUnit(const std::filesystem::path& directory,
                                    const std::string& content) const {
        return m_tree.file(directory / "unit.xml", content);
    }

    // The unit identifiers of the registry, in registration order.
    std::vector<std::string> registeredIds() const {
        std::vector<std::string> ids;
        for (auto entry = m_registry.getByIdBegin(); entry != m_registry.getByIdEnd(); ++entry)
            ids.push_back(entry->second->getXmlId().toStdString());
        return ids;
    }

    std::shared_ptr<orvogen::sdf::ActorType> registered(const std::string& unitId) const {
        return m_registry.getType(util::XmlString(unitId));
    }

    TemporaryDirectory m_tree;
    orvogen::sdf::ActorTypeRegistry m_registry;
};

// A unit description whose "unit:unittypes" holds `unitTypes`.
inline std::string unitDocument(const std::string& unitTypes) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<unit:units xmlns:unit=\"" +
           util::vocabularyNamespace("unit") + "\" xmlns:var=\"" + util::vocabularyNamespace("variable") +
           "\" xmlns:plugin=\"" + util::vocabularyNamespace("plugin") + "\" xmlns:kv=\"" +
           util::vocabularyNamespace("keyvalue") +
           "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" +
           util::vocabularySchemaLocation("unit") + "\"><unit:unittypes>" + unitTypes +
           "</unit:unittypes></unit:units>\n";
}

// A unit type with the given inputs, outputs and state variables, then `rest`
// (GUI information, plug-ins); `templates` are its type templates.
inline std::string unitType(const std::string& id, const std::string& inputs, const std::string& outputs,
                            const std::string& state = std::string(), const std::string& rest = std::string(),
                            const std::string& templates = std::string()) {
    return "<unit:unittype unit:id=\"" + id + "\"><unit:typeTemplates>" + templates +
           "</unit:typeTemplates><unit:connectors><unit:in>" + inputs + "</unit:in><unit:out>" + outputs +
           "</unit:out></unit:connectors><unit:state>" + state + "</unit:state>" + rest + "</unit:unittype>";
}

inline std::string connector(const std::string& name, const std::string& type,
                             const std::string& content = std::string()) {
    return "<unit:connector var:varname=\"" + name + "\" var:type=\"" + type + "\">" + content +
           "</unit:connector>";
}

inline std::string stateVariable(const std::string& name, const std::string& type) {
    return "<unit:statevar var:varname=\"" + name + "\" var:type=\"" + type + "\"/>";
}

// A type template named `name` with default `defaultType`; `allowed` holds its
// var:specialization and var:specializationGroup elements.
inline std::string typeTemplate(const std::string& name, const std::string& defaultType,
                                const std::string& allowed) {
    return "<unit:typeTemplate var:typename=\"" + name + "\"><var:default var:type=\"" + defaultType +
           "\"/>" + allowed + "</unit:typeTemplate>";
}

inline std::string specialization(const std::string& type) {
    return "<var:specialization var:type=\"" + type + "\"/>";
}

inline std::string specializationGroup(const std::string& group) {
    return "<var:specializationGroup var:group=\"" + group + "\"/>";
}

} // namespace sdf_testing
