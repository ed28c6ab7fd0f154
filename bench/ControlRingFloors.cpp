/*
 * Computes the control ring in plain C++ in three ways, to give a lower bound on time and a check
 * on outputs. All three share the same block arithmetic and differ in how a block finds its
 * inputs: wiring fixed in the code, pointers to the producers' outputs, or values copied from
 * producers by index. Each period() call advances a floor by one period and changes its stored
 * state, and output() then reads a block by its plan number. floorSecondsPerPeriod() times
 * whichever floor it is given.
 */
#include "ControlRingFloors.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstddef>

namespace control_ring {

namespace {

// The floor is timed over as many periods as what it is compared with,
// repeated until its time is long enough to measure.
constexpr double floorMinimumSeconds = 0.05;

// The time step the controllers get in period `period` (from 0): none in
// the first, the period's length after it.
float timeStep(int period) {
    // 10 ms becomes 10 * 1000 / 1e6 = 0.01 seconds, computed in double and rounded to float once.
    return period == 0 ? 0.0f : static_cast<float>(static_cast<double>(periodMilliseconds * 1000) / 1e6);
}

// The arithmetic of the block types, each as its plug-in computes it; an
// input a block reads in single precision is narrowed here.
float single(double value) {
    return static_cast<float>(value);
}

// What a block keeps from one firing to the next.
struct BlockState {
    // One struct serves every kind: the controller uses only `sum`, the smoother only the two
    // previous signals. Everything starts at zero, so early results count signals from before the
    // start as 0.
    float previous = 0.0f;
    float beforePrevious = 0.0f;
    float sum = 0.0f;
};

double addition(double first, double second, double third) {
    // The leading 0.0 matters when all the inputs are negative zero, as it makes the sum positive
    // zero. The additions run from left to right, and regrouping them could change the last bits.
    return 0.0 + first + second + third;
}

double subtraction(double subtrahend, double first, double second) {
    return subtrahend - first - second;
}

double linear(double value, double aSoll, double aIst, double bSoll, double bIst) {
    // The line through (aIst, aSoll) and (bIst, bSoll), worked out in single precision, so aIst
    // and bIst must differ. With 0, 0, 0.75 and 1 the slope is 0.75 and the offset 0, and a value
    // of 2 gives 1.5.
    const float slope = (single(bSoll) - single(aSoll)) / (single(bIst) - single(aIst));
    const float offset = single(aSoll) - slope * single(aIst);
    return offset + slope * single(value);
}

double proportionalIntegral(BlockState& state, double deviation, double p, double i, float dt) {
    const float e = single(deviation);
    // The sum holds bare deviations, and the time step is applied only on output. The first
    // deviation is therefore stored although dt is 0 then. With p = 0.5, i = 1 and a deviation of
    // 1 each time, the first output is 0.5 and the second about 2 * 0.01 + 0.5 = 0.52. The terms
    // are combined in double and rounded to float once.
    state.sum += e;
    return single(static_cast<double>(state.sum) * single(i) * dt + static_cast<double>(single(p)) * e);
}

double upperLimit(double signal, double limit) {
    return single(signal) >= single(limit) ? single(limit) : single(signal);
}

double lowerLimit(double signal, double limit) {
    return single(signal) <= single(limit) ? single(limit) : single(signal);
}

double smoothen(BlockState& state, double value) {
    const float signal = single(value);
    // The mean of this signal and the two before it: a constant 3 comes out as 1, 2, 3. The older
    // value must be shifted before `previous` is overwritten, or both would hold the new signal.
    const double result = single((static_cast<double>(state.previous) + signal + state.beforePrevious) / 3.0);
    state.beforePrevious = state.previous;
    state.previous = signal;
    return result;
}

double deadZone(double amplification, double upper, double value, double lower) {
    // The result has the opposite sign to the excess: with limits of 0.25 and -0.25 and an
    // amplification of 0.5, a value of 1 gives (0.25 - 1) * 0.5 = -0.375. Values on a limit or
    // between the two give 0.
    return lower > value   ? (lower - value) * amplification
           : value > upper ? (upper - value) * amplification
                           : 0.0;
}

// One firing of a block of `kind` whose input number i reads in(i).
template <class In> double fire(Kind kind, const In& in, BlockState& state, float dt) {
    // Input numbers follow the connector order in `types`. Only the inputs a kind uses are read,
    // so `in` may be called with fewer than five numbers.
    switch (kind) {
    case Kind::Addition:
        return addition(in(0), in(1), in(2));
    case Kind::Subtraction:
        return subtraction(in(0), in(1), in(2));
    case Kind::Multiplication:
        return in(0) * in(1);
    case Kind::Narrow:
        return single(in(0));
    case Kind::Widen:
        return in(0);
    case Kind::Linear:
        return linear(in(0), in(1), in(2), in(3), in(4));
    case Kind::PI:
        return proportionalIntegral(state, in(0), in(1), in(2), dt);
    case Kind::UpperLimit:
        return upperLimit(in(0), in(1));
    case Kind::LowerLimit:
        return lowerLimit(in(0), in(1));
    case Kind::Smoothen:
        return smoothen(state, in(0));
    case Kind::DeadZone:
        return deadZone(in(0), in(1), in(2), in(3));
    }
    return 0.0;
}

// The value an input is set to, 0 for one the plan leaves alone.
double settingOf(const Blueprint& blueprint, int input) {
    for (const Setting& setting : blueprint.settings)
        if (setting.input == input)
            return setting.value;
    return 0.0;
}

// Each block number's place in the schedule order `order`.
std::vector<std::size_t> positionsOf(const std::vector<int>& order) {
    // Inverts the permutation: the order 2, 0, 1 gives the positions 1, 2, 0. It must contain each
    // number from 0 to size - 1 once, as the numbers are used as indices.
    std::vector<std::size_t> positions(order.size());
    for (std::size_t at = 0; at < order.size(); ++at)
        positions[static_cast<std::size_t>(order[at])] = at;
    return positions;
}

// Cell by cell in the order of their numbers. A block reads a delayed input
// before its producer fires in the period, so it reads the period before's
// output, as the engine does in any schedule: the delayed edges are the ones
// that close the loops.
class StraightLineFloor final : public Floor {
public:
    // Only the constants are taken from the plan. The kinds and links are written out in
    // fireCell(), so a change to the wiring in blueprints() has to be repeated there.
    explicit StraightLineFloor(const std::vector<Blueprint>& plan) : m_cells(plan.size() / cellBlocks) {
        for (std::size_t at = 0; at < m_cells.size(); ++at) {
            const Blueprint* const blocks = plan.data() + at * cellBlocks;
            Cell& cell = m_cells[at];
            cell.amplitude = settingOf(blocks[toggle], 0);
            cell.factor = settingOf(blocks[echo], 1);
            cell.aSoll = settingOf(blocks[scale], 1);
            cell.aIst = settingOf(blocks[scale], 2);
            cell.bSoll = settingOf(blocks[scale], 3);
            cell.bIst = settingOf(blocks[scale], 4);
            cell.p = settingOf(blocks[controller], 1);
            cell.i = settingOf(blocks[controller], 2);
            cell.limit = settingOf(blocks[limiter], 1);
            // In odd cells the last block is an addition without settings, so these three become 0
            // and fireCell<false>() does not use them.
            cell.amplification = settingOf(blocks[out], 0);
            cell.upper = settingOf(blocks[out], 1);
            cell.lower = settingOf(blocks[out], 3);
        }
    }

    const char* name() const override { return "straight_line"; }

    void period() override {
        const float dt = timeStep(m_periods++);
        // The first cell's setpoint is the last cell's output of the period before.
        double setpoint = m_cells.back().outputs[out];
        // Cells go in pairs so that the even or odd variant is chosen at compile time. This needs
        // an even number of cells, as `at + 1` would otherwise run past the end.
        for (std::size_t at = 0; at < m_cells.size(); at += 2) {
            setpoint = fireCell<true>(m_cells[at], setpoint, dt);
            setpoint = fireCell<false>(m_cells[at + 1], setpoint, dt);
        }
    }

    double output(int block) const override {
        return m_cells[static_cast<std::size_t>(block / cellBlocks)].outputs[block % cellBlocks];
    }

private:
    struct Cell {
        // The inputs the plan sets.
        double amplitude, factor, aSoll, aIst, bSoll, bIst, p, i, limit, amplification, upper, lower;
        std::array<double, cellBlocks> outputs{};
        BlockState controllerState, smoothState;
    };

    // The cell's output.
    template <bool even> static double fireCell(Cell& cell, double setpoint, float dt) {
        // Holds the last period's outputs until each is overwritten, so `echo` and `widen` are
        // read one period late without extra storage; reordering these lines would break that. In
        // cell 0's first period the toggle is 0.5, the deviation 0 - 0 - 0.5 = -0.5, the scaled
        // value -0.375, the controller's output -0.1875 and the smoothed one -0.0625. That lies
        // inside the dead zone, so the cell's output is 0.
        std::array<double, cellBlocks>& at = cell.outputs;
        at[toggle] = subtraction(cell.amplitude, at[echo], 0.0);
        at[echo] = at[toggle] * cell.factor;
        at[deviation] = subtraction(setpoint, at[widen], at[toggle]);
        at[narrow] = single(at[deviation]);
        at[scale] = linear(at[narrow], cell.aSoll, cell.aIst, cell.bSoll, cell.bIst);
        at[controller] = proportionalIntegral(cell.controllerState, at[scale], cell.p, cell.i, dt);
        at[limiter] = even ? upperLimit(at[controller], cell.limit) : lowerLimit(at[controller], cell.limit);
        at[smooth] = smoothen(cell.smoothState, at[limiter]);
        at[widen] = at[smooth];
        at[out] = even ? deadZone(cell.amplification, cell.upper, at[widen], cell.lower)
                       : addition(at[widen], at[echo], 0.0);
        return at[out];
    }

    std::vector<Cell> m_cells;
    int m_periods = 0;
};

// Fires the blocks in schedule order through one generic loop, reading each input through a
// pointer. Fixed and linked inputs thus look alike when a block fires, and nothing is copied
// between blocks.
class TableFloor final : public Floor {
public:
    TableFloor(const std::vector<Blueprint>& plan, const std::vector<int>& order)
        : m_positions(positionsOf(order)), m_blocks(order.size()) {
        for (std::size_t at = 0; at < order.size(); ++at) {
            const Blueprint& blueprint = plan[static_cast<std::size_t>(order[at])];
            Block& block = m_blocks[at];
            block.kind = blueprint.kind;
            for (std::size_t input = 0; input < block.inputs.size(); ++input) {
                block.fixed[input] = settingOf(blueprint, static_cast<int>(input));
                // Every input first points at the block's own constant, 0 if the plan sets none;
                // links redirect it afterwards.
                block.inputs[input] = &block.fixed[input];
            }
            for (const Link& link : blueprint.links) {
                // The producer may come later in the schedule and not be filled in yet. Taking its
                // address is enough, because the vector already has its full size.
                const double* const source =
                    &m_blocks[m_positions[static_cast<std::size_t>(link.from)]].output;
                const double** const input = &block.inputs[static_cast<std::size_t>(link.input)];
                if (link.delay == 0)
                    *input = source;
                else
                    m_delayed.push_back({input, source, link.delay});
            }
        }
    }

    const char* name() const override { return "table"; }

    void period() override {
        // A delayed input keeps its fixed value for as many periods, then
        // reads its producer.
        std::erase_if(m_delayed, [](DelayedInput& delayed) {
            // With a delay of 1 the first period counts down to 0 and the second switches the
            // pointer and drops the entry. From then on the list is empty. The value read is still
            // one period old, because the reader fires before its producer.
            if (delayed.remaining > 0) {
                --delayed.remaining;
                return false;
            }
            *delayed.input = delayed.source;
            return true;
        });
        const float dt = timeStep(m_periods++);
        for (Block& block : m_blocks)
            block.output = fire(
                block.kind, [&block](std::size_t input) { return *block.inputs[input]; }, block.state, dt);
    }

    double output(int block) const override {
        return m_blocks[m_positions[static_cast<std::size_t>(block)]].output;
    }

private:
    // The pointers may aim at this block's own `fixed`, so a copied Block would go on reading the
    // original's constants.
    struct Block {
        Kind kind;
        std::array<const double*, 5> inputs;
        double output = 0.0;
        BlockState state;
        std::array<double, 5> fixed;
    };
    struct DelayedInput {
        const double** input;
        const double* source;
        unsigned remaining;
    };

    std::vector<std::size_t> m_positions;
    // Never grows: the inputs point into it.
    std::vector<Block> m_blocks;
    std::vector<DelayedInput> m_delayed;
    int m_periods = 0;
};

// Keeps a record per input and copies the producer's output into it before each firing, so its
// time includes moving the data along the edges. Producers are found by index, which lets the
// vector grow during construction.
class RecordFloor final : public Floor {
public:
    RecordFloor(const std::vector<Blueprint>& plan, const std::vector<int>& order)
        : m_positions(positionsOf(order)) {
        for (const int block : order) {
            const Blueprint& blueprint = plan[static_cast<std::size_t>(block)];
            Block& made = m_blocks.emplace_back(Block{blueprint.kind});
            for (const Setting& setting : blueprint.settings)
                made.inputs[static_cast<std::size_t>(setting.input)].value = setting.value;
            // Replaces the whole record, so a linked input starts from 0.0 even if it had a
            // setting; blueprints() never gives an input both.
            for (const Link& link : blueprint.links)
                made.inputs[static_cast<std::size_t>(link.input)] = {
                    static_cast<int>(m_positions[static_cast<std::size_t>(link.from)]), link.delay, 0.0};
        }
    }

    const char* name() const override { return "records"; }

    void period() override {
        const float dt = timeStep(m_periods++);
        for (Block& block : m_blocks) {
            for (Input& input : block.inputs) {
                // A source of -1 marks an input without a link, which keeps its constant.
                if (input.source < 0)
                    continue;
                // While the delay counts down, the input keeps its initial 0.0, as the delayed
                // inputs of the other floors do.
                if (input.delay > 0)
                    --input.delay;
                else
                    input.value = m_blocks[static_cast<std::size_t>(input.source)].output;
            }
            block.output = fire(
                block.kind, [&block](std::size_t input) { return block.inputs[input].value; }, block.state,
                dt);
        }
    }

    double output(int block) const override {
        return m_blocks[m_positions[static_cast<std::size_t>(block)]].output;
    }

private:
    struct Input {
        int source = -1;
        unsigned delay = 0;
        double value = 0.0;
    };
    struct Block {
        Kind kind;
        std::array<Input, 5> inputs{};
        double output = 0.0;
        BlockState state;
    };

    std::vector<std::size_t> m_positions;
    std::vector<Block> m_blocks;
    int m_periods = 0;
};

} // namespace

// Needs a Loaded without a fault, since the table and the records are laid out by its firing
// order. The floors copy what they need and keep no reference to it.
std::vector<std::unique_ptr<Floor>> floorsOf(const Loaded& loaded) {
    std::vector<std::unique_ptr<Floor>> floors;
    floors.push_back(std::make_unique<StraightLineFloor>(loaded.plan));
    floors.push_back(std::make_unique<TableFloor>(loaded.plan, loaded.order));
    floors.push_back(recordFloorOf(loaded));
    return floors;
}

// Each call returns a new floor that starts at period 0 with cleared state.
std::unique_ptr<Floor> recordFloorOf(const Loaded& loaded) {
    return std::make_unique<RecordFloor>(loaded.plan, loaded.order);
}

// `periods` must be positive, as the result is divided by the number of periods run. The floor
// carries on from its current state and ends at least `periods` further on.
double floorSecondsPerPeriod(Floor& floor, long long periods) {
    double floorPeriods = 0;
    double floorSeconds = 0;
    const double floorStart = threadSeconds();
    // Whole batches are repeated until enough CPU time has passed: if 1,000 periods take 0.02 s,
    // three batches run and the result is 0.06 / 3000 = 20 microseconds.
    do {
        for (long long period = 0; period < periods; ++period) {
            floor.period();
            // Makes the compiler assume that memory is read here, so it cannot drop or merge the
            // stores of successive periods.
            benchmark::ClobberMemory();
        }
        floorPeriods += static_cast<double>(periods);
        floorSeconds = threadSeconds() - floorStart;
    } while (floorSeconds < floorMinimumSeconds);
    return floorSeconds / floorPeriods;
}

} // namespace control_ring
