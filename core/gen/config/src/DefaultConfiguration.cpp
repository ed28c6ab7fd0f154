#include "DefaultConfiguration.h"

#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Variable.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "orvogen/sdf/gen/session/ConfigurationSession.h"
#include "orvoutil/gen/GeneratedText.h"
#include "util/IndentStream.h"

namespace orvogen::gen::config {

void writeDefaultConfiguration(std::ostream& out,
                               const std::vector<std::shared_ptr<orvogen::sdf::Model>>& subprograms,
                               session::CodegenSession& session) {
    auto& identifiers = *session.getSerializationIdSession();
    const std::string& prefix = session.getPrefix();
    const auto values = orvoutil::gen::GeneratedText::create();
    for (const auto& subprogram : subprograms) {
        const auto& sets = session.getActorTypeSpecializationSession(subprogram.get())
                               ->getConfigurationSession()
                               ->getConfigurationSets();
        if (sets.empty())
            continue;
        *values << "/* " << subprogram->getIdentifier(identifiers) << " */\n{\n" << util::indent;
        for (const auto& set : sets) {
            *values << "/* config_" << set.getName() << " */\n{\n" << util::indent;
            for (auto entry = set.beginInOrder(); entry != set.endInOrder(); ++entry) {
                const auto& [index, variables] = **entry;
                *values << "/* config_" << set.getName() << "[" << index << "] */\n{\n" << util::indent;
                for (auto variable = variables.beginInOrder(); variable != variables.endInOrder(); ++variable)
                    *values << (**variable)->read().toString() << ", /* "
                            << (**variable)->getIdentifier(identifiers) << " */\n";
                *values << util::rev_indent << "},\n";
            }
            *values << util::rev_indent << "},\n";
        }
        *values << util::rev_indent << "},\n";
    }

    if (values->content().empty()) {
        out << "/* No global configuration since the model contains no internal state */\n";
        return;
    }
    out << "/* Default configuration */\nVN_ROM_CONST(" << prefix << "config_t) " << prefix
        << "default_config =\n{\n"
        << util::indent << values->content() << util::rev_indent << "};\n";
}

} // namespace orvogen::gen::config
