#pragma once

#include "orvogen/sdf/DelayCounters.h"
#include "orvogen/sdf/LoopCounters.h"
#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/gen/c/CSourceFileGenerator.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::sdf {

// Writes the step function of a dataflow subprogram: one period of its
// schedule between restarting and awaiting the period's deadline, every
// repetition count other than 1 as a for loop, every firing as a call of the
// block's specialisation, its step template expanded in place, or the
// assignment of a global variable reader or writer.
class LoopImplementationGenerator : public orvoutil::gen::c::CSourceFileGenerator, public gen::SDFVisitor {
public:
    LoopImplementationGenerator(const std::shared_ptr<orvoutil::gen::c::CSourceFile>& file,
                                std::shared_ptr<orvogen::gen::session::CodegenSession> session);
    LoopImplementationGenerator(const std::filesystem::path& outputDirectory,
                                const std::filesystem::path& folder, const std::filesystem::path& fileName,
                                std::shared_ptr<orvogen::gen::session::CodegenSession> session);

    // One firing.
    void visitActor(std::shared_ptr<Actor> actor) override;
    void visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization>) override {}
    // The whole function.
    void visitModel(std::shared_ptr<Model> model) override;
    // The includes of the blocks' specialisations.
    void visitSDFGraph(std::shared_ptr<SDFGraph> graph) override;
    // The node's loop, if any, around its firings or children.
    void visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode> node) override;

private:
    // An input whose edge starts with tokens and the local that holds what
    // the firing reads from it.
    struct DelayedInput {
        std::shared_ptr<Connector> connector;
        std::string counter;
        std::string local;
    };

    std::vector<DelayedInput> delayedInputs(const Actor& actor) const;
    // Declares the locals, then fills each: the input's own value while its
    // edge's counter runs down, afterwards the edge's buffer. The decision is
    // taken once, before the firing, so code that reads an input twice reads
    // one value.
    void writeDelayedInputs(const std::vector<DelayedInput>& delayed);
    // What the firing reads for the input: its delayed local, its buffer, or
    // its value when it has none.
    std::string inputExpression(const std::shared_ptr<Connector>& input,
                                const std::vector<DelayedInput>& delayed) const;
    void writeReader(const Actor& actor);
    void writeWriter(const Actor& actor);
    void writeFiring(const Actor& actor);
    std::string globalVariable(const Actor& actor) const;

    std::shared_ptr<orvogen::gen::session::CodegenSession> m_session;
    dataflow_code::LoopCounters m_loops;
    std::shared_ptr<SDFGraph> m_graph;
    std::optional<dataflow_code::DelayCounters> m_delays;
    std::shared_ptr<SDFScheduleNode> m_currentNode;
};

} // namespace orvogen::sdf
