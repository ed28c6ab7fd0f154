#pragma once

#include "orvogen/gen/ProjectVisitor.h"
#include "orvoutil/gen/c/CSourceFileGenerator.h"

#include <memory>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::gen {

// Writes the configuration source. At service levels 1 and 2: the program
// identifier, the object identifier tables through which the PC reads and
// writes the service variables (level 1: the values of the service interface
// blocks; level 2: every block state and every connector with a port), with
// the identifiers registered in the run's remote session, and the local
// service functions. At every level: the default configuration of every
// block instance and the synchronized execution's handle and callback.
class GlobalConfigurationImplementationGenerator : public orvoutil::gen::c::CSourceFileGenerator,
                                                   public ProjectVisitor {
public:
    GlobalConfigurationImplementationGenerator(const std::shared_ptr<orvoutil::gen::c::CSourceFile>& file,
                                               std::shared_ptr<session::CodegenSession> session);

    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
    void visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> settings) override;

private:
    std::shared_ptr<session::CodegenSession> m_session;
};

} // namespace orvogen::gen
