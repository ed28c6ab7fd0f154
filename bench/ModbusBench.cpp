// Registers read per second by our Modbus master and by libmodbus's master,
// each against the same libmodbus slave on the same pseudo-terminal, set up
// for 115200 baud 8N1, with function 3 and 100 registers per request (our
// master's most).
//
// A pseudo-terminal ignores the configured rate and moves bytes as fast as
// the kernel copies them, so these figures measure each master's own cost per
// transaction rather than a serial line. The counters put them beside what a
// real line at 115200 8N1 allows: `of_line_rate` is the measured rate over
// the line's rate for the same requests (ten bits a character, the request,
// the reply and a 3.5-character silence after each), above 1 when the pty
// outruns the line; `vs_libmodbus` is our rate over libmodbus's, measured in
// the same run. `line_ms_125` is the line's time for the largest read the
// protocol allows, 125 registers, for reference.
#include "LibmodbusSlave.h"
#include "ModbusLine.h"
#include "PtyLine.h"
#include "orvocom/modbus/Modbus.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <stdexcept>
#include <unistd.h>

namespace {

using modbus_testing::LibmodbusSlave;
using modbus_testing::serialPortOn;
using modbus_testing::PtyPair;
using modbus_line::lineSecondsPerRead;

constexpr int registersPerRead = 100;

double lineRegistersPerSecond() {
    return registersPerRead / lineSecondsPerRead(registersPerRead);
}

// libmodbus's master on the device end of the pair, opened by its path as
// our master's serial port opens it.
class LibmodbusMaster {
public:
    explicit LibmodbusMaster(const PtyPair& pair)
        : m_context(modbus_new_rtu(pair.devicePath().c_str(), 115200, 'N', 8, 1)) {
        if (m_context == nullptr || modbus_set_slave(m_context, 1) != 0 || modbus_connect(m_context) != 0)
            throw std::runtime_error(std::string("libmodbus master failed: ") + modbus_strerror(errno));
    }
    ~LibmodbusMaster() {
        modbus_close(m_context);
        modbus_free(m_context);
    }
    LibmodbusMaster(const LibmodbusMaster&) = delete;
    LibmodbusMaster& operator=(const LibmodbusMaster&) = delete;

    void read(std::uint16_t* registers) {
        if (modbus_read_registers(m_context, 0, registersPerRead, registers) != registersPerRead)
            throw std::runtime_error(modbus_strerror(errno));
    }

private:
    modbus_t* m_context;
};

double libmodbusRegistersPerSecond(const PtyPair& pair, int reads) {
    LibmodbusMaster master(pair);
    std::uint16_t registers[registersPerRead];
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reads; ++i)
        master.read(registers);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return reads * registersPerRead / elapsed.count();
}

void setRateCounters(benchmark::State& state) {
    state.counters["registers_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * registersPerRead, benchmark::Counter::kIsRate);
    state.counters["line_ms_125"] = lineSecondsPerRead(125) * 1000;
}

void ReadRegistersOurMaster(benchmark::State& state) {
    PtyPair pair;
    LibmodbusSlave slave(pair, 1, {0, 0, registersPerRead, 0}, true);
    orvocom::modbus::Modbus master(serialPortOn(pair));
    if (master.open() != 0) {
        state.SkipWithError("the port did not open");
        return;
    }
    std::int16_t registers[registersPerRead];
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (master.readMultipleHoldingRegisters(1, 0, registersPerRead, registers) != registersPerRead) {
            state.SkipWithError("a read failed");
            return;
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double ours = static_cast<double>(state.iterations()) * registersPerRead / elapsed.count();
    // The device is held exclusively while open.
    master.close();
    setRateCounters(state);
    state.counters["of_line_rate"] = ours / lineRegistersPerSecond();
    state.counters["vs_libmodbus"] = ours / libmodbusRegistersPerSecond(pair, 200);
}
BENCHMARK(ReadRegistersOurMaster)->Unit(benchmark::kMicrosecond)->UseRealTime();

void ReadRegistersLibmodbusMaster(benchmark::State& state) {
    PtyPair pair;
    LibmodbusSlave slave(pair, 1, {0, 0, registersPerRead, 0}, false);
    LibmodbusMaster master(pair);
    std::uint16_t registers[registersPerRead];
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        master.read(registers);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    setRateCounters(state);
    state.counters["of_line_rate"] = static_cast<double>(state.iterations()) * registersPerRead /
                                     elapsed.count() / lineRegistersPerSecond();
}
BENCHMARK(ReadRegistersLibmodbusMaster)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
