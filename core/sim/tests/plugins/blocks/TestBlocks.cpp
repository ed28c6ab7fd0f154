// Block types for the engine's tests, each recording what the host does to
// it (construction, start, step, stop, removal) with the calling thread:
//   "ZEB GmbH Test Counter"  (steps always) output "y" counts 0, 1, 2, ... in
//                            its state variable "n";
//   "ZEB GmbH Test Sum"      (combinational) "y" = "a" + "b";
//   "ZEB GmbH Test Pass"     (combinational) "y" = "x";
//   "ZEB GmbH Test Total"    (steps always) "y" = "sum" += "x";
//   "ZEB GmbH Test Fail"     (steps always) throws from step while its input
//                            "fail" is true.
//   "ZEB GmbH Test Lap"      (steps always) "y" = the microseconds since its
//                            start or its last step, on the host's clock.
// Any other type yields no block.

#include "TestBlockProbe.h"
#include "plugin/plugin/PluginInfo.h"
#include "plugin/simulation/Clock.h"
#include "plugin/simulation/Factory.h"
#include "plugin/simulation/PluginException.h"

#include <cstdint>
#include <cstring>

extern "C" __attribute__((visibility("default"))) TestBlockProbe* testBlockProbe() {
    static TestBlockProbe probe;
    return &probe;
}

namespace {

using plugin::simulation::Unit;
using plugin::simulation::UnitBehavior_t;
using plugin::simulation::UnitDelegate;
using zeb::core::variant::Variant;

class RecordingBlock : public Unit {
public:
    RecordingBlock(const char* type, UnitDelegate& delegate, UnitBehavior_t behavior)
        : Unit(delegate, behavior), m_type(type) {
        record("made");
    }
    ~RecordingBlock() override { record("removed"); }

    void start() override { record("start"); }
    void stop() override { record("stop"); }
    void step() override {
        record("step");
        compute();
    }

protected:
    virtual void compute() = 0;

private:
    void record(const char* what) const { testBlockProbe()->record(m_type + ' ' + what); }

    std::string m_type;
};

class Counter : public RecordingBlock {
public:
    explicit Counter(UnitDelegate& delegate)
        : RecordingBlock("ZEB GmbH Test Counter", delegate, plugin::simulation::StepAlways) {}

protected:
    void compute() override {
        const int n = readStateVariable("n").toInt32();
        writeOutput("y", Variant(n));
        writeStateVariable("n", Variant(n + 1));
    }
};

class Sum : public RecordingBlock {
public:
    explicit Sum(UnitDelegate& delegate)
        : RecordingBlock("ZEB GmbH Test Sum", delegate, plugin::simulation::SkipWhenInputsUnchanged) {}

protected:
    void compute() override {
        writeOutput("y", Variant(readInput("a").toInt32() + readInput("b").toInt32()));
    }
};

class Pass : public RecordingBlock {
public:
    explicit Pass(UnitDelegate& delegate)
        : RecordingBlock("ZEB GmbH Test Pass", delegate, plugin::simulation::SkipWhenInputsUnchanged) {}

protected:
    void compute() override { writeOutput("y", Variant(readInput("x").toInt32())); }
};

class Total : public RecordingBlock {
public:
    explicit Total(UnitDelegate& delegate)
        : RecordingBlock("ZEB GmbH Test Total", delegate, plugin::simulation::StepAlways) {}

protected:
    void compute() override {
        const int sum = readStateVariable("sum").toInt32() + readInput("x").toInt32();
        writeStateVariable("sum", Variant(sum));
        writeOutput("y", Variant(sum));
    }
};

class Fail : public RecordingBlock {
public:
    explicit Fail(UnitDelegate& delegate)
        : RecordingBlock("ZEB GmbH Test Fail", delegate, plugin::simulation::StepAlways) {}

protected:
    void compute() override {
        if (readInput("fail").toBool())
            throw plugin::simulation::PluginException("Test block failed!");
    }
};

class Lap : public RecordingBlock, public plugin::simulation::Timed {
public:
    explicit Lap(UnitDelegate& delegate)
        : RecordingBlock("ZEB GmbH Test Lap", delegate, plugin::simulation::StepAlways) {}

    void start() override {
        RecordingBlock::start();
        m_mark = clock()->now();
    }

protected:
    void compute() override {
        const unsigned long long now = clock()->now();
        writeOutput("y", Variant(static_cast<std::int64_t>(now - m_mark)));
        m_mark = now;
    }

private:
    unsigned long long m_mark = 0;
};

class TestBlocks : public plugin::simulation::Interface {
public:
    TestBlocks()
        : Interface(plugin::plugin::PluginInfo("Tests", "sim_test_blocks", "not specified", -1, -1, -1, -1)) {
    }

    Unit* loadUnit(const char* type, UnitDelegate& delegate) const override {
        if (std::strcmp(type, "ZEB GmbH Test Counter") == 0)
            return new Counter(delegate);
        if (std::strcmp(type, "ZEB GmbH Test Sum") == 0)
            return new Sum(delegate);
        if (std::strcmp(type, "ZEB GmbH Test Pass") == 0)
            return new Pass(delegate);
        if (std::strcmp(type, "ZEB GmbH Test Total") == 0)
            return new Total(delegate);
        if (std::strcmp(type, "ZEB GmbH Test Fail") == 0)
            return new Fail(delegate);
        if (std::strcmp(type, "ZEB GmbH Test Lap") == 0)
            return new Lap(delegate);
        return nullptr;
    }
};

} // namespace

PLUGSIM_DEFINE_INTERFACE(TestBlocks)
