#include "orvogen/gen/InlineGenerator.h"

#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/ProgramSet.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/gen/SDFInlineGenerator.h"

namespace orvogen::gen {

InlineGenerator::InlineGenerator(const std::shared_ptr<session::CodegenSession>& session)
    : m_session(session) {}

void InlineGenerator::visitProject(std::shared_ptr<orvogen::model::Project> /*project*/) {
    for (const auto& program : m_session->getProgramSet()->inInsertionOrder()) {
        if (const auto model = std::dynamic_pointer_cast<orvogen::sdf::Model>(program)) {
            orvogen::sdf::gen::SDFInlineGenerator collector(m_session);
            model->acceptGenerator(collector);
        }
    }
}

void InlineGenerator::visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> /*settings*/) {}

} // namespace orvogen::gen
