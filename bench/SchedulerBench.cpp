// A dataflow subprogram is rescheduled after every structural edit, and a
// project is scheduled once per subprogram when it is read: building a graph,
// scheduling it and tearing it down must grow about linearly with the number
// of blocks, and a block should cost little memory.
#include "orvogen/model/PrimitiveType.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorDevice.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "orvogen/sdf/BasicActorType.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/SDFScheduleNode.h"
#include "orvogen/sdf/SDFValidScheduler.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <malloc.h>
#include <map>
#include <memory>
#include <new>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// The change in heap bytes in use, as the allocator hands them out, while a
// count is open. Only the memory benchmarks open one, so that the others time
// the code and not the counting, which cost building a graph 2.5 % of its
// instructions and tearing it down 5 %.
std::atomic<long long> liveBytes{0};
std::atomic<bool> counting{false};

void count(void* memory, long long sign) {
    if (counting.load(std::memory_order_relaxed))
        liveBytes.fetch_add(sign * static_cast<long long>(malloc_usable_size(memory)),
                            std::memory_order_relaxed);
}

// Counts what is allocated and released meanwhile; memory taken before and
// given back meanwhile counts too, so the sum is the growth of the heap.
class HeapGrowth {
public:
    HeapGrowth() : m_before(liveBytes.load()) { counting.store(true); }
    HeapGrowth(const HeapGrowth&) = delete;
    HeapGrowth& operator=(const HeapGrowth&) = delete;
    ~HeapGrowth() { counting.store(false); }
    long long bytes() const { return liveBytes.load() - m_before; }

private:
    long long m_before;
};

} // namespace

void* operator new(std::size_t size) {
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (!memory)
        throw std::bad_alloc();
    count(memory, 1);
    return memory;
}

void operator delete(void* memory) noexcept {
    if (!memory)
        return;
    count(memory, -1);
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    operator delete(memory);
}

namespace {

using orvogen::sdf::Model;

// A device that offers every variant and has resources without end.
class BenchDevice : public orvogen::sdf::ActorDevice {
public:
    explicit BenchDevice(orvogen::model::Project* project) : m_project(project) {}

    const util::XmlString& instanceName() const override { return m_name; }
    orvogen::model::Project* getProject() const override { return m_project; }
    plugin::simulation::DeviceCallback* getDeviceCallback() override { return nullptr; }
    std::optional<TypeOrigin> deviceTypeOrigin() const override { return std::nullopt; }
    ActorDevice* findActorVariantDeviceInstance(const orvogen::sdf::ActorVariantDescriptor&) override {
        return this;
    }
    int getAvailableQuantity(Model*, const util::XmlString&) const override { return 1 << 30; }
    bool claimResources(Model*, const orvogen::sdf::ActorVariantResourceRequirementContainer&) override {
        return true;
    }
    bool freeResources(Model*, const orvogen::sdf::ActorVariantResourceRequirementContainer&) override {
        return true;
    }
    void incrementActorVariantGlobalUseCount(const util::XmlString&) override {}
    void decrementActorVariantGlobalUseCount(const util::XmlString&) override {}

private:
    util::XmlString m_name{"Board"};
    orvogen::model::Project* m_project;
};

constexpr int inputsPerBlock = 4;

// The type table with int16, a block type with four int16 inputs and one
// output, and a project with devices that offer it.
class Environment {
public:
    Environment() {
        orvogen::model::TypeRegistry::init();
        const std::shared_ptr<orvogen::model::Type> int16 =
            orvogen::model::PrimitiveType::create("int16", 16, true, "0");
        orvogen::model::TypeRegistry::singleton().addType(int16->getId(true), int16->getXmlId(true), int16);
        type = orvogen::sdf::BasicActorType::create("ZEB GmbH Bench Block");
        for (int input = 0; input < inputsPerBlock; ++input)
            type->addInConnectorType(int16, "in" + std::to_string(input));
        type->addOutConnectorType(int16, "y");
        orvogen::sdf::ActorTypeRegistry::singleton().addType(type->getId(), type->getXmlId(), type);
    }

    struct Board {
        std::unique_ptr<BenchDevice> device;
        std::shared_ptr<orvogen::sdf::ActorVariantDescriptor> variant;
    };

    // The n-th device, made on first use.
    Board& board(std::size_t number) {
        while (m_boards.size() <= number) {
            auto device = std::make_unique<BenchDevice>(project.get());
            auto variant = orvogen::sdf::ActorVariantDescriptor::create(nullptr, device.get(), "bench",
                                                                        type->getId(), {}, {});
            m_boards.push_back(Board{std::move(device), variant});
        }
        return m_boards[number];
    }

    std::shared_ptr<orvogen::sdf::BasicActorType> type;
    const std::shared_ptr<orvogen::model::Project> project = orvogen::model::Project::create();

private:
    std::vector<Board> m_boards;
};

Environment& environment() {
    static Environment made;
    return made;
}

struct PlannedEdge {
    std::size_t source;
    std::size_t target;
    int input;
    unsigned production;
    unsigned consumption;
    unsigned delay;
};

struct Plan {
    std::size_t blocks;
    std::vector<PlannedEdge> edges;
};

// Blocks are spread over devices of a hundred, as over the boards of a
// large installation.
constexpr std::size_t blocksPerDevice = 100;

// A connected multirate graph: repetition counts of 1 to 4, so rates of 1 to
// 4; every block but the first fed by an earlier one, and half as many
// further edges, those that run backwards with the delay of a whole period.
Plan randomPlan(std::size_t blocks) {
    std::mt19937 random(static_cast<std::mt19937::result_type>(blocks));
    std::uniform_int_distribution<unsigned> count(1, 4);
    std::vector<unsigned> q(blocks);
    for (unsigned& value : q)
        value = count(random);
    std::vector<int> usedInputs(blocks, 0);
    Plan plan{blocks, {}};
    const auto connect = [&](std::size_t source, std::size_t target) {
        if (source == target || usedInputs[target] == inputsPerBlock)
            return;
        const unsigned divisor = std::gcd(q[source], q[target]);
        const unsigned production = q[target] / divisor;
        plan.edges.push_back({source, target, usedInputs[target]++, production, q[source] / divisor,
                              source > target ? production * q[source] : 0});
    };
    for (std::size_t block = 1; block < blocks; ++block)
        connect(std::uniform_int_distribution<std::size_t>(0, block - 1)(random), block);
    std::uniform_int_distribution<std::size_t> any(0, blocks - 1);
    for (std::size_t extra = 0; extra < blocks / 2; ++extra)
        connect(any(random), any(random));
    return plan;
}

// Every block feeds the next; the rates alternate 2:1 and 1:2.
Plan chainPlan(std::size_t blocks) {
    Plan plan{blocks, {}};
    for (std::size_t block = 0; block + 1 < blocks; ++block)
        plan.edges.push_back({block, block + 1, 0, block % 2 == 0 ? 2u : 1u, block % 2 == 0 ? 1u : 2u, 0});
    return plan;
}

// The subprogram of the plan, built in one update bracket, so that it is
// scheduled once, at the end.
std::shared_ptr<Model> build(const Plan& plan) {
    Environment& made = environment();
    const std::shared_ptr<Model> model = Model::create(made.project.get(), "Bench");
    const std::shared_ptr<orvogen::sdf::SDFGraph> graph = model->getSDFGraph();
    model->beginUpdate();
    std::vector<std::shared_ptr<orvogen::sdf::Actor>> actors;
    actors.reserve(plan.blocks);
    for (std::size_t block = 0; block < plan.blocks; ++block) {
        Environment::Board& board = made.board(block / blocksPerDevice);
        actors.push_back(graph->addVertex(made.type->getId(), util::XmlString("b" + std::to_string(block)),
                                          board.device.get(), board.variant->getId()));
    }
    for (const PlannedEdge& edge : plan.edges)
        graph->addEdge(actors[edge.source], actors[edge.target], actors[edge.source]->getOutConnector("y"),
                       actors[edge.target]->getInConnector("in" + std::to_string(edge.input)),
                       edge.production, edge.consumption, edge.delay);
    model->endUpdate(true);
    return model;
}

// The CPU time of this thread, the time the benchmark library measures.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The goal for building and for tearing down: 100 ms for 10,000 blocks.
constexpr double goalSecondsPerBlock = 100e-3 / 10000;

// The measured seconds of one iteration against the goal for the plan.
double ofGoal(double seconds, const benchmark::State& state, const Plan& plan) {
    return seconds / static_cast<double>(state.iterations()) /
           (static_cast<double>(plan.blocks) * goalSecondsPerBlock);
}

void buildAndSchedule(benchmark::State& state, const Plan& plan) {
    double seconds = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        std::shared_ptr<Model> model = build(plan);
        seconds += threadSeconds() - start;
        state.PauseTiming();
        if (model->isEmpty())
            state.SkipWithError(("not scheduled: " + model->getUnschedulableReason()).c_str());
        model.reset();
        state.ResumeTiming();
    }
    state.counters["blocks"] = static_cast<double>(plan.blocks);
    state.counters["of_goal"] = ofGoal(seconds, state, plan);
}

void teardown(benchmark::State& state, const Plan& plan) {
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<Model> model = build(plan);
        state.ResumeTiming();
        const double start = threadSeconds();
        model.reset();
        seconds += threadSeconds() - start;
    }
    state.counters["blocks"] = static_cast<double>(plan.blocks);
    state.counters["of_goal"] = ofGoal(seconds, state, plan);
}

// The subprograms that benchmarks only read, built once.
const Model& cached(const Plan& plan, bool chain) {
    static std::map<std::pair<bool, std::size_t>, std::shared_ptr<Model>> models;
    std::shared_ptr<Model>& model = models[{chain, plan.blocks}];
    if (!model)
        model = build(plan);
    return *model;
}

// The least a scheduler does: visit every vertex and both edge lists once.
// How it grows is what the memory of a large graph costs by itself.
std::uint64_t walk(const orvogen::sdf::SDFAdjacencyList& graph) {
    std::uint64_t sum = 0;
    for (const orvogen::sdf::SDFVertex vertex : boost::make_iterator_range(boost::vertices(graph))) {
        sum += graph[vertex].index;
        for (const orvogen::sdf::SDFEdge edge : boost::make_iterator_range(boost::out_edges(vertex, graph)))
            sum += graph[edge].production;
        for (const orvogen::sdf::SDFEdge edge : boost::make_iterator_range(boost::in_edges(vertex, graph)))
            sum += graph[edge].consumption;
    }
    return sum;
}

// Its ratio is the scheduling against its floor, the walk of the same graph,
// timed in the same run as often.
void schedule(benchmark::State& state, const Plan& plan, bool chain) {
    const Model& model = cached(plan, chain);
    const double scheduleStart = threadSeconds();
    for (auto _ : state) {
        orvogen::sdf::SDFValidScheduler scheduler;
        const auto root = scheduler.schedule(model.getSDFGraph());
        if (!root)
            state.SkipWithError("not scheduled");
        benchmark::DoNotOptimize(root.get());
    }
    const double scheduleSeconds = threadSeconds() - scheduleStart;
    const double walkStart = threadSeconds();
    for (benchmark::IterationCount walked = 0; walked < state.iterations(); ++walked)
        benchmark::DoNotOptimize(walk(model.getSDFGraph()->getGraph()));
    state.counters["blocks"] = static_cast<double>(plan.blocks);
    state.counters["vs_walk"] = scheduleSeconds / (threadSeconds() - walkStart);
}

void BuildRandomGraph(benchmark::State& state) {
    buildAndSchedule(state, randomPlan(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BuildRandomGraph)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BuildChain(benchmark::State& state) {
    buildAndSchedule(state, chainPlan(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BuildChain)->Arg(100000)->Unit(benchmark::kMillisecond);

void TeardownRandomGraph(benchmark::State& state) {
    teardown(state, randomPlan(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(TeardownRandomGraph)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The heap a built subprogram holds, per block; the first build also makes
// the devices, whose memory is not the blocks'.
void MemoryPerBlock(benchmark::State& state) {
    const Plan plan = randomPlan(static_cast<std::size_t>(state.range(0)));
    build(plan).reset();
    long long held = 0;
    for (auto _ : state) {
        std::shared_ptr<Model> model;
        {
            const HeapGrowth growth;
            model = build(plan);
            held = growth.bytes();
        }
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    const double perBlock = static_cast<double>(held) / static_cast<double>(plan.blocks);
    state.counters["bytes_per_block"] = perBlock;
    // The goal is 2 KB a block.
    state.counters["of_goal"] = perBlock / 2048;
}
BENCHMARK(MemoryPerBlock)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

void ScheduleRandomGraph(benchmark::State& state) {
    schedule(state, randomPlan(static_cast<std::size_t>(state.range(0))), false);
}
BENCHMARK(ScheduleRandomGraph)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void ScheduleChain(benchmark::State& state) {
    schedule(state, chainPlan(static_cast<std::size_t>(state.range(0))), true);
}
BENCHMARK(ScheduleChain)->Arg(100000)->Unit(benchmark::kMillisecond);

// A period at the firing limit in which every firing is a schedule leaf of
// its own: a block given a token less than the limit at once that feeds
// itself back one token at a time. What scheduling it costs, in time and in
// the heap the schedule holds, is what the limit lets one subprogram cost.
void ScheduleFeedbackAtTheFiringLimit(benchmark::State& state) {
    const auto production = static_cast<unsigned>(orvogen::sdf::SDFValidScheduler::defaultMaximumFirings - 2);
    const std::shared_ptr<Model> model = build(Plan{2, {{0, 1, 0, production, 1, 0}, {1, 1, 1, 1, 1, 1}}});
    if (model->isEmpty())
        state.SkipWithError(("not scheduled: " + model->getUnschedulableReason()).c_str());
    long long held = 0;
    for (auto _ : state) {
        std::shared_ptr<orvogen::sdf::SDFScheduleNode> root;
        {
            const HeapGrowth growth;
            orvogen::sdf::SDFValidScheduler scheduler;
            root = scheduler.schedule(model->getSDFGraph());
            held = growth.bytes();
        }
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
    state.counters["schedule_MB"] = static_cast<double>(held) / 1e6;
}
BENCHMARK(ScheduleFeedbackAtTheFiringLimit)->Iterations(3)->Unit(benchmark::kMillisecond);

void WalkRandomGraph(benchmark::State& state) {
    const auto& graph =
        cached(randomPlan(static_cast<std::size_t>(state.range(0))), false).getSDFGraph()->getGraph();
    for (auto _ : state)
        benchmark::DoNotOptimize(walk(graph));
    state.counters["blocks"] = static_cast<double>(state.range(0));
}
BENCHMARK(WalkRandomGraph)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
