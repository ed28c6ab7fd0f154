#pragma once

#include "orvogen/gen/ProjectVisitor.h"
#include "orvoutil/gen/c/CHeaderFileGenerator.h"

#include <memory>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::gen {

// Writes the configuration header: at service levels 1 and 2 the access flag
// values of the service tables and the program identifier's declaration, then
// the type and declaration of the default configuration of every block
// instance (per dataflow subprogram, per configuration set, per instance) and
// the synchronized execution's handle and callback. Adds the includes the
// configuration types need.
class GlobalConfigurationPrototypeGenerator : public orvoutil::gen::c::CHeaderFileGenerator,
                                              public ProjectVisitor {
public:
    GlobalConfigurationPrototypeGenerator(const std::shared_ptr<orvoutil::gen::c::CHeaderFile>& file,
                                          std::shared_ptr<session::CodegenSession> session);

    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
    void visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> settings) override;

private:
    std::shared_ptr<session::CodegenSession> m_session;
};

} // namespace orvogen::gen
