/*
 * Gives the project's key-value settings their group names, creates them empty or from an XML
 * element, and passes them to a generator that can visit projects.
 */
#include "orvogen/model/ProjectSettings.h"

#include "orvogen/Exceptions.h"
#include "orvogen/gen/ProjectVisitor.h"

namespace orvogen::model {

// These keys select the groups of settings through getChildren, so a changed text would no longer
// match groups stored under the old one.
const std::string ProjectSettings::GENERIC = "generic";
const std::string ProjectSettings::CODEGEN = "codegen";
const std::string ProjectSettings::UPLOADER = "uploader";
const std::string ProjectSettings::DEBUGGER = "debugger";
const std::string ProjectSettings::SKILL = "skill";

std::shared_ptr<ProjectSettings> ProjectSettings::create() {
    return std::make_shared<ProjectSettings>();
}

std::shared_ptr<ProjectSettings> ProjectSettings::create(const xercesc::DOMElement* element) {
    return std::shared_ptr<ProjectSettings>(new ProjectSettings(element));
}

ProjectSettings::ProjectSettings(const xercesc::DOMElement* element) : util::KeyValue(element) {}

ProjectSettings::~ProjectSettings() = default;

// The generator must also be a ProjectVisitor. The cast yields null for any other kind, which is
// answered with an exception.
void ProjectSettings::acceptGenerator(orvoutil::gen::Generator& generator) {
    auto* visitor = dynamic_cast<orvogen::gen::ProjectVisitor*>(&generator);
    if (!visitor)
        throw orvogen::gen::NoProjectVisitor();
    visitor->visitProjectSettings(getPtr());
}

} // namespace orvogen::model
