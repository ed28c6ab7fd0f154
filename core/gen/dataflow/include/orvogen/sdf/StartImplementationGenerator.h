#pragma once

#include "orvogen/sdf/SingleImplementationGenerator.h"

namespace orvogen::sdf {

// The start function: loads every block's state from the default
// configuration, runs the blocks' start code and starts the period's alarm.
class StartImplementationGenerator : public SingleImplementationGenerator {
public:
    StartImplementationGenerator(const std::shared_ptr<orvoutil::gen::c::CSourceFile>& file,
                                 std::shared_ptr<orvogen::gen::session::CodegenSession> session);

    void visitSDFGraph(std::shared_ptr<SDFGraph> graph) override;

protected:
    std::string functionKind() const override { return "start"; }
    std::string parameterList() const override { return "vn_alarm_tick_t mu"; }
    bool loadsDefaultConfiguration() const override { return true; }
};

} // namespace orvogen::sdf
