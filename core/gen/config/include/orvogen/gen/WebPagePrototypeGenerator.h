#pragma once

#include "orvogen/gen/ProjectVisitor.h"
#include "orvoutil/gen/c/CHeaderFileGenerator.h"

#include <memory>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::gen {

// Writes the web page header: the WLAN settings of the project's first board
// device as C constants for the board's WLAN support, the texts (the
// pre-shared key among them) as string constants. Nothing of them is logged.
class WebPagePrototypeGenerator : public orvoutil::gen::c::CHeaderFileGenerator, public ProjectVisitor {
public:
    // Takes the session as every generator of a run does; it needs nothing of it.
    WebPagePrototypeGenerator(const std::shared_ptr<orvoutil::gen::c::CHeaderFile>& file,
                              const std::shared_ptr<session::CodegenSession>& session);

    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
    void visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> settings) override;
};

} // namespace orvogen::gen
