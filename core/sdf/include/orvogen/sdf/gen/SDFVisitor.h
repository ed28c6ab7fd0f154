#pragma once

#include <memory>

namespace orvogen::sdf {
class Actor;
class ActorTypeSpecialization;
class Model;
class SDFGraph;
class SDFScheduleNode;
} // namespace orvogen::sdf

namespace orvogen::sdf::gen {

// The visitor over the dataflow model. A generator that walks a schedule tree
// decides itself whether and how often to visit a node's children.
class SDFVisitor {
public:
    SDFVisitor() = default;
    SDFVisitor(const SDFVisitor&) = default;
    SDFVisitor& operator=(const SDFVisitor&) = default;
    virtual ~SDFVisitor() = default;

    virtual void visitActor(std::shared_ptr<Actor> actor) = 0;
    virtual void visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization> specialization) = 0;
    virtual void visitModel(std::shared_ptr<Model> model) = 0;
    virtual void visitSDFGraph(std::shared_ptr<SDFGraph> graph) = 0;
    virtual void visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode> node) = 0;
};

} // namespace orvogen::sdf::gen
