#include "ReportSections.h"

#include "orvogen/gen/build/CodegenSettings.h"
#include "orvogen/gen/report/ReportTime.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/RemoteSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/ProjectSettings.h"
#include "util/KeyValue.h"

#include <charconv>
#include <ctime>

namespace orvogen::gen::report {

namespace {

// "0x" and the identifier in lower-case hexadecimal without leading zeros.
std::string programIdText(std::uint32_t programId) {
    char digits[8];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), programId, 16);
    return "0x" + std::string(digits, written.ptr);
}

std::string serviceLevelWord(ServiceLevel level) {
    switch (level) {
    case ServiceLevel::none:
        return "none";
    case ServiceLevel::service:
        return "service";
    case ServiceLevel::debug:
        return "debug";
    }
    return std::string();
}

// A value of the project's code generation settings, empty when not set.
std::string codegenSetting(const orvogen::model::Project& project, const std::string& key) {
    const util::KeyValue& settings = *project.settings();
    const auto group = settings.find(orvogen::model::ProjectSettings::CODEGEN);
    if (group == settings.end())
        return std::string();
    const util::KeyValue& codegen = util::KeyValue::childrenFromIterator(group);
    return codegen.isSet(key) ? codegen.getValue(key, key) : std::string();
}

} // namespace

void ReportInfoReportGenerator::visitProject(std::shared_ptr<orvogen::model::Project>) {
    util::KeyValue entries;
    entries.setValue("generated", reportTimeText(localTimeOf(std::time(nullptr))));
    entries.toXml(baseElement());
}

void ProjectInfoReportGenerator::visitProject(std::shared_ptr<orvogen::model::Project> project) {
    util::KeyValue entries;
    entries.setValue("projectFilename", project->filename());
    entries.setValue("projectComment", std::string());
    entries.toXml(baseElement());
}

// The platform and tool chain are those the project's settings name: the
// ones the generation looked up.
void CodegenInfoReportGenerator::visitProject(std::shared_ptr<orvogen::model::Project> project) {
    const session::CodegenSession& session = codegenSession();
    util::KeyValue entries;
    entries.setValue("programId", programIdText(session.getRemoteSession()->getProgramId()));
    entries.setValue("codegenDir", session.getOutputDirectory().string());
    entries.setValue("codegenFlags", std::string());
    entries.setValue("platform", codegenSetting(*project, orvogen::gen::build::CodegenSettings::PLATFORM));
    entries.setValue("toolchain", codegenSetting(*project, orvogen::gen::build::CodegenSettings::TOOLCHAIN));
    entries.setValue("uploader", std::string());
    entries.setValue("serviceLevel", serviceLevelWord(session.getServiceLevel()));
    entries.toXml(baseElement());
}

} // namespace orvogen::gen::report
