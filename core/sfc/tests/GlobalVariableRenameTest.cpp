#include "ChartTestSupport.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>

namespace {

using namespace chart_testing;

// While a global variable's new name is announced, no chart may step: a
// run on another thread waits for its lock until the rename is over.
class WhileRenamed : public util::observer::Observer<DataRole, Variant> {
public:
    explicit WhileRenamed(orvogen::sfc::Model& chart) : m_chart(chart) {}
    ~WhileRenamed() override { detachFromObservables(); }

    void on_notify(const DataRole& role, util::observer::Observable<DataRole, Variant>*,
                   const Variant&) override {
        if (role != DataRole::VariableRenamed)
            return;
        pending = std::async(std::launch::async, [this] {
            orvogen::model::Program::ScopedLock run;
            m_chart.getSharedLock(run, 1);
        });
        stepDuringRename = pending.wait_for(std::chrono::milliseconds(50)) == std::future_status::ready;
    }

    std::future<void> pending;
    bool stepDuringRename = true;

private:
    orvogen::sfc::Model& m_chart;
};

TEST_F(ChartFixture, RenamingAGlobalVariableHoldsEveryChart) {
    m_project->addSFCModel(m_chart);
    m_project->addGlobalVariable("speed", type("float"));
    const auto speed = m_project->globalVariableByName("speed");
    WhileRenamed observer(*m_chart);
    speed->registerObserver(&observer);

    speed->setVarName("velocity");

    ASSERT_TRUE(observer.pending.valid());
    EXPECT_FALSE(observer.stepDuringRename);
    observer.pending.get();
    EXPECT_EQ(m_project->globalVariableByName("velocity"), speed);
}

} // namespace
