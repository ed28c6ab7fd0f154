#pragma once

#include "orvoutil/gen/Generator.h"

#include <memory>

namespace orvogen::sfc {
class Model;
class SFCSimple;
class SFCTransition;
class SFCJump;
class SFCParallel;
class SFCAlternative;
} // namespace orvogen::sfc

namespace orvogen::sfc::gen {

// The visitor over a chart: the chart calls visitModel, each item the
// operation of its kind. A visit of an item does not go on to the items after
// it or inside it; the visitor walks on itself.
class SFCVisitor {
public:
    SFCVisitor() = default;
    SFCVisitor(const SFCVisitor&) = default;
    SFCVisitor& operator=(const SFCVisitor&) = default;
    virtual ~SFCVisitor() = default;

    virtual void visitModel(std::shared_ptr<Model> model) = 0;
    virtual void visitSFCSimple(std::shared_ptr<SFCSimple> step) = 0;
    virtual void visitSFCTransition(std::shared_ptr<SFCTransition> transition) = 0;
    virtual void visitSFCJump(std::shared_ptr<SFCJump> jump) = 0;
    virtual void visitSFCParallel(std::shared_ptr<SFCParallel> parallel) = 0;
    virtual void visitSFCAlternative(std::shared_ptr<SFCAlternative> alternative) = 0;
};

// The chart visitor that `generator` also is; throws NoSFCVisitor when it is
// none.
SFCVisitor& sfcVisitor(orvoutil::gen::Generator& generator);

} // namespace orvogen::sfc::gen
