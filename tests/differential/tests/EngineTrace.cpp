#include "EngineTrace.h"

#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sim/Simulation.h"
#include "orvogen/sim/session/ExecutionSession.h"
#include "testing/PeriodClock.h"
#include "util/XTime.h"
#include "zeb/core/variant/Variant.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace differential {

using orvogen::observer::DataRole;
using zeb::core::variant::Type;
using zeb::core::variant::Variant;

std::string stringText(const std::string& text) {
    std::string hex = "s";
    char digits[3];
    for (const char byte : text) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(byte));
        hex += digits;
    }
    return hex;
}

std::string valueText(const Variant& value) {
    switch (value.type()) {
    case Type::Int8:
    case Type::Int16:
    case Type::Int32:
    case Type::Int64:
        return std::to_string(value.toInt64());
    case Type::Bool:
    case Type::UInt8:
    case Type::UInt16:
    case Type::UInt32:
    case Type::UInt64:
        return std::to_string(value.toUInt64());
    case Type::Float:
    case Type::Double: {
        const double real = value.toDouble();
        if (std::isnan(real))
            return "nan";
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", real);
        return text;
    }
    case Type::String:
        return stringText(value.toString());
    case Type::Empty:
        return "empty";
    default:
        return value.typeName();
    }
}

namespace {

// Follows the run's execution session and, at the end of each period, reads
// the blocks' outputs into the trace; ends the run after the last period.
class EngineRecorder : public util::observer::Observer<DataRole, Variant> {
public:
    EngineRecorder(const orvogen::sdf::Model& subprogram, const Graph& graph, unsigned periods,
                   const std::vector<PeriodRead>& extraReads)
        : m_periods(periods), m_outputs(outputConnectors(subprogram, graph)), m_extraReads(extraReads) {}
    ~EngineRecorder() override { detachFromObservables(); }

    void run(orvogen::sim::SimulationThread& thread,
             const std::shared_ptr<testing_support::PeriodClock>& clock) {
        m_simulation = &thread.getSim();
        clock->atPeriodEnd = [this] { periodEnded(); };
        m_simulation->registerObserver(this);
        m_simulation->start();
        m_simulation->sync();
        m_simulation->sync();
        clock->atPeriodEnd = nullptr;
    }

    void on_notify(const DataRole& role, ObservableType*, const Variant& value) override {
        if (role != DataRole::ExecutionSessionChanged)
            return;
        const auto session = value.get<std::shared_ptr<orvogen::sdf::plugin::RunSession>>();
        if (auto* running = dynamic_cast<orvogen::sim::session::ExecutionSession*>(session.get()))
            m_session = running;
    }

    Trace trace;

private:
    void periodEnded() {
        if (trace.size() == m_periods)
            return;
        std::vector<std::string> row;
        for (const auto& output : m_outputs) {
            Variant value;
            m_session->read(output.get(), value, nullptr);
            row.push_back(valueText(value));
        }
        for (const PeriodRead& read : m_extraReads)
            row.push_back(read(*m_session));
        trace.push_back(std::move(row));
        if (trace.size() == m_periods)
            m_simulation->terminate();
    }

    const unsigned m_periods;
    std::vector<std::shared_ptr<orvogen::sdf::Connector>> m_outputs;
    const std::vector<PeriodRead>& m_extraReads;
    orvogen::sim::Simulation* m_simulation = nullptr;
    orvogen::sim::session::ExecutionSession* m_session = nullptr;
};

} // namespace

Trace simulate(const std::shared_ptr<orvogen::model::Project>& project, const Graph& graph, unsigned periods,
               const std::vector<PeriodRead>& extraReads) {
    const std::shared_ptr<orvogen::sdf::Model>& subprogram = subprogramOf(*project);
    EngineRecorder recorder(*subprogram, graph, periods, extraReads);
    const auto clock = std::make_shared<testing_support::PeriodClock>();
    orvogen::sim::SimulationThread thread(project, subprogram, util::XTime(0.01), clock);
    recorder.run(thread, clock);
    return std::move(recorder.trace);
}

} // namespace differential
