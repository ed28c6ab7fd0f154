#pragma once

// The code template of a block's role, and its expansion in place.

#include <memory>

namespace orvogen {
class CodeTemplate;
}
namespace orvogen::gen::session {
class CodegenSession;
}
namespace orvoutil::gen::c {
class CSourceFile;
}
namespace orvogen::sdf {
class Actor;
}

namespace orvogen::sdf::dataflow_code {

// The template of the role of the block's type; empty when it has none.
std::shared_ptr<orvogen::CodeTemplate> roleTemplate(const Actor& actor, int role);

// Whether the inline evaluation chose to expand the template in place.
bool isExpandedInPlace(orvogen::gen::session::CodegenSession& session,
                       const std::shared_ptr<orvogen::CodeTemplate>& codeTemplate, const Actor& actor);

// Writes the template into the file with the session's token map, the
// session marked as expanding in place meanwhile.
void expandInPlace(const std::shared_ptr<orvogen::gen::session::CodegenSession>& session,
                   const std::shared_ptr<orvoutil::gen::c::CSourceFile>& file,
                   const std::shared_ptr<orvogen::CodeTemplate>& codeTemplate, const Actor& actor);

} // namespace orvogen::sdf::dataflow_code
