/*
 * Turns the current values of the state variables into one nested C initializer. The subprograms
 * are walked from the outside in, through configuration sets and instances to variables, and each
 * value passes through a conversion that adds its origin to any error. The text is gathered in a
 * buffer first, because only its content shows whether there is a configuration to declare.
 */
#include "DefaultConfiguration.h"

#include "orvogen/gen/CLiteral.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Variable.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "orvogen/sdf/gen/session/ConfigurationSession.h"
#include "orvoutil/gen/GeneratedText.h"
#include "util/Exception.h"
#include "util/InQuotes.h"
#include "util/IndentStream.h"

namespace orvogen::gen::config {

namespace {

// The state's value as a C constant of its type; a value C cannot hold ends
// the generation with a message that says whose value it is.
std::string defaultValueOf(const orvogen::model::Variable& state, const orvogen::sdf::Model& subprogram) {
    // Only the literal conversion can know that a value does not fit, and only this level knows
    // the subprogram, so the message is built here with the original reason at its end.
    try {
        return cLiteral(state.read(), state.getType()->getXmlId(false).toStdString());
    } catch (const util::Exception& refused) {
        // A variable that is not a StateVariable has no block to name; the message then shows an
        // empty block name.
        const auto* owner = dynamic_cast<const orvogen::sdf::StateVariable*>(&state);
        const auto block = owner ? owner->getActor() : nullptr;
        throw util::Exception("The default configuration cannot hold " + util::inQuotes(state.getVarName()) +
                              " of block " + util::inQuotes(block ? block->getName().toStdString() : "") +
                              " in subprogram " + util::inQuotes(subprogram.getName().toStdString()) + ": " +
                              refused.what());
    }
}

} // namespace

void writeDefaultConfiguration(std::ostream& out,
                               const std::vector<std::shared_ptr<orvogen::sdf::Model>>& subprograms,
                               session::CodegenSession& session) {
    auto& identifiers = *session.getSerializationIdSession();
    const std::string& prefix = session.getPrefix();
    // An exception for a value leaves nothing of the configuration in the output, since out is
    // written only after the walk.
    const auto values = orvoutil::gen::GeneratedText::create();
    for (const auto& subprogram : subprograms) {
        const auto& sets = session.getActorTypeSpecializationSession(subprogram.get())
                               ->getConfigurationSession()
                               ->getConfigurationSets();
        // A subprogram without configuration sets gets no braces at all. C matches these
        // initializers by position, so an empty pair here would shift the values of the
        // subprograms after it unless the type had a member for it too.
        if (sets.empty())
            continue;
        *values << "/* " << subprogram->getIdentifier(identifiers) << " */\n{\n" << util::indent;
        for (const auto& set : sets) {
            *values << "/* config_" << set.getName() << " */\n{\n" << util::indent;
            for (auto entry = set.beginInOrder(); entry != set.endInOrder(); ++entry) {
                const auto& [index, variables] = **entry;
                *values << "/* config_" << set.getName() << "[" << index << "] */\n{\n" << util::indent;
                // The names are mere C comments; the position alone ties a value to its member, so
                // this order must match the declared type.
                for (auto variable = variables.beginInOrder(); variable != variables.endInOrder(); ++variable)
                    *values << defaultValueOf(***variable, *subprogram) << ", /* "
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
    // With the prefix "p_" this declares p_default_config of type p_config_t.
    out << "/* Default configuration */\nVN_ROM_CONST(" << prefix << "config_t) " << prefix
        << "default_config =\n{\n"
        << util::indent << values->content() << util::rev_indent << "};\n";
}

} // namespace orvogen::gen::config
