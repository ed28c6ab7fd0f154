// One debugging pass over 691 marked variables of mixed widths (doubles,
// floats, 16-bit integers; 2.5 registers each on average, neighbouring
// object identifiers as a debug build gives them) plus the three stack
// registers, through the Modbus service as the board's debugger plug-in uses
// it: with the pass's objects read ahead (each run of neighbours in one
// request), and with one request per variable for comparison. libmodbus
// plays the board on a pseudo-terminal.
//
// The pseudo-terminal outruns a serial line, so the figures put the requests
// each pass made (counted at the slave) beside what a line at 115200 8N1
// takes for them: `line_pass_ms`. `pty_pass_ms` is the measured time, the cost
// of master, service and slave; a real line adds the two, which
// `estimated_pass_ms` does (the board's own turn-around is left out).
// `vs_line` is that estimate over the line's time (goal: at most 1.5), and
// `vs_5s_tool` how many times faster the estimate is than the 5 s a
// comparable tool needs for 691 variables at 115200 baud (goal: at least 5).
#include "LibmodbusSlave.h"
#include "ModbusLine.h"
#include "PtyLine.h"
#include "mbservice/ModbusService.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

using modbus_line::lineSecondsPerRead;
using modbus_testing::LibmodbusSlave;
using modbus_testing::PtyPair;
using modbus_testing::serialPortOn;

constexpr std::size_t variableCount = 691;
constexpr double referenceToolSeconds = 5.0;
constexpr unsigned short firstObject = 16;
constexpr unsigned short stackObject = 0xFFF1;

class DebuggingService : public ModbusService {
public:
    using ModbusService::forgetReadAhead;
    using ModbusService::readAhead;
};

// Four doubles, three 16-bit integers and three floats in every ten.
std::vector<plugin::service::ObjectExtent> markedObjects() {
    static const std::uint8_t sizes[] = {8, 8, 8, 8, 2, 2, 2, 4, 4, 4};
    std::vector<plugin::service::ObjectExtent> objects;
    unsigned short next = firstObject;
    for (std::size_t i = 0; i < variableCount; ++i) {
        const std::uint8_t size = sizes[i % std::size(sizes)];
        objects.push_back({next, size});
        next = static_cast<unsigned short>(next + size / 2);
    }
    return objects;
}

bool readTyped(DebuggingService& service, const plugin::service::ObjectExtent& object) {
    switch (object.size) {
    case 8: {
        double value;
        return service.readDouble(object.objectId, value);
    }
    case 4: {
        float value;
        return service.readFloat(object.objectId, value);
    }
    default: {
        short value;
        return service.readInt16(object.objectId, value);
    }
    }
}

void debugPasses(benchmark::State& state, bool readAhead) {
    PtyPair pair;
    LibmodbusSlave slave(pair, 1, {0, 0, 0x10000, 0}, true);
    DebuggingService service;
    if (!service.connect(serialPortOn(pair))) {
        state.SkipWithError("the port did not open");
        return;
    }
    const auto objects = markedObjects();
    short stack[3];
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        bool read = service.readInt16(stackObject, stack[0]);
        if (readAhead)
            service.readAhead(objects);
        for (const auto& object : objects)
            read = readTyped(service, object) && read;
        service.forgetReadAhead();
        if (!read) {
            state.SkipWithError("a read failed");
            return;
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    service.disconnect();

    double lineSeconds = 0;
    for (const auto& request : slave.requests())
        lineSeconds += lineSecondsPerRead(request.at(4) << 8 | request.at(5));
    const auto passes = static_cast<double>(state.iterations());
    const double linePass = lineSeconds / passes;
    const double ptyPass = elapsed.count() / passes;
    const double estimated = linePass + ptyPass;
    state.counters["requests_per_pass"] = static_cast<double>(slave.requests().size()) / passes;
    state.counters["line_pass_ms"] = linePass * 1000;
    state.counters["pty_pass_ms"] = ptyPass * 1000;
    state.counters["estimated_pass_ms"] = estimated * 1000;
    state.counters["passes_per_s"] = 1 / estimated;
    state.counters["variables_per_s"] = static_cast<double>(variableCount) / estimated;
    state.counters["vs_line"] = estimated / linePass;
    state.counters["vs_5s_tool"] = referenceToolSeconds / estimated;
}

void DebugPassReadAhead(benchmark::State& state) {
    debugPasses(state, true);
}
BENCHMARK(DebugPassReadAhead)->Unit(benchmark::kMillisecond)->UseRealTime();

void DebugPassOneRequestPerVariable(benchmark::State& state) {
    debugPasses(state, false);
}
BENCHMARK(DebugPassOneRequestPerVariable)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
