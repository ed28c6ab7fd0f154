#include "RandomGraphs.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace differential {

namespace {

struct TypeValues {
    const char* type;
    std::vector<const char*> values;
};

// The types a constant takes, each with the values it may hold: the
// extremes, which C writes in their own ways, and ordinary ones.
const std::vector<TypeValues>& constantTypes() {
    static const std::vector<TypeValues> types{
        {"double", {"0", "1", "-2.5", "0.1", "3", "1e300", "-1e-300", "4.9e-324", "-0", "123456.789"}},
        {"float", {"0.1", "-3.75", "3.4028235e38", "1e-45"}},
        {"int8", {"-128", "127", "-1"}},
        {"uint8", {"255", "0", "7"}},
        {"int16", {"-32768", "32767"}},
        {"uint16", {"65535", "1"}},
        {"int32", {"-2147483648", "2147483647"}},
        {"uint32", {"4294967295", "3000000000"}},
        {"int64", {"-9223372036854775808", "9223372036854775807"}},
        {"uint64", {"18446744073709551615", "0"}},
        {"bool", {"true", "false"}},
    };
    return types;
}

// The type of all connectors of the block: a constant's choice, else double.
std::string dataType(const Block& block) {
    return block.types.empty() ? "double" : block.types.front().second;
}

// Connected blocks have one type: a connection to an input of another type
// would change the constant's type choice to that type.
bool feeds(const Block& from, const Block& to) {
    return dataType(from) == dataType(to);
}

class GraphDraw {
public:
    GraphDraw(unsigned seed, bool multirate) : m_random(seed), m_multirate(multirate) {}

    RandomGraph draw() {
        const unsigned count = 3 + pick(10);
        for (unsigned index = 0; index < count; ++index)
            addBlock();
        for (std::size_t to = 1; to < count; ++to)
            connectToAnEarlierBlock(to);
        for (unsigned extra = pick(count + 1); extra > 0; --extra) {
            const std::size_t to = 1 + pick(count - 1);
            connect(pick(to), to, m_multirate && pick(4) == 0 ? 1 + pick(2) : 0);
        }
        for (unsigned cycles = pick(3); cycles > 0; --cycles)
            closeCycle();
        giveValues();
        return {std::move(m_graph), 20 + pick(31)};
    }

private:
    unsigned pick(std::size_t bound) { return static_cast<unsigned>(m_random() % bound); }

    template <class T> const T& anyOf(const std::vector<T>& items) { return items[pick(items.size())]; }

    void addBlock() {
        const unsigned draw = pick(10);
        Block block{draw < 3   ? units::constant
                    : draw < 6 ? units::addition
                    : draw < 8 ? units::subtraction
                               : units::multiplication};
        // Half of the constants hold a double, which the arithmetic takes; the
        // others a value of any type.
        if (block.unitId == units::constant)
            block.types.emplace_back("T", pick(2) == 0 ? anyOf(constantTypes()).type : "double");
        m_graph.blocks.push_back(std::move(block));
        m_repetitions.push_back(m_multirate ? 1 + pick(4) : 1);
    }

    // Connects some block before `to`, if one has a type that fits.
    void connectToAnEarlierBlock(std::size_t to) {
        std::vector<std::size_t> earlier(to);
        std::iota(earlier.begin(), earlier.end(), 0);
        std::shuffle(earlier.begin(), earlier.end(), m_random);
        for (const std::size_t from : earlier)
            if (connect(from, to, 0))
                return;
    }

    // Connects the output of `from` to a free input of `to` that its type
    // feeds; false when there is none.
    bool connect(std::size_t from, std::size_t to, unsigned delayedPeriods) {
        std::vector<std::string> free;
        for (const ConnectorShape& input : shapeOf(m_graph.blocks[to].unitId).inputs)
            if (!m_fed.contains({to, input.name}) && feeds(m_graph.blocks[from], m_graph.blocks[to]))
                free.push_back(input.name);
        if (free.empty())
            return false;
        Edge edge{from, to, anyOf(free)};
        // Balanced: both ends move as many tokens in a period.
        const unsigned common = std::gcd(m_repetitions[from], m_repetitions[to]);
        edge.production = m_repetitions[to] / common;
        edge.consumption = m_repetitions[from] / common;
        const unsigned factor = m_multirate ? 1 + pick(4 / std::max(edge.production, edge.consumption)) : 1;
        edge.production *= factor;
        edge.consumption *= factor;
        edge.delay = delayedPeriods * m_repetitions[to] * edge.consumption;
        m_fed.insert({to, edge.input});
        m_graph.edges.push_back(std::move(edge));
        return true;
    }

    // An edge back to a block at or before its producer, delayed by one
    // period's tokens, so the consumer may fire a whole period first.
    void closeCycle() {
        const std::size_t from = pick(m_graph.blocks.size());
        const std::size_t to = pick(from + 1);
        if (m_multirate || to == from || reaches(to, from))
            connect(from, to, 1);
    }

    // Whether edges from earlier to later blocks lead from `from` to `to`.
    bool reaches(std::size_t from, std::size_t to) const {
        std::vector<bool> reached(m_graph.blocks.size(), false);
        reached[from] = true;
        for (std::size_t block = from; block < to; ++block)
            for (const Edge& edge : m_graph.edges)
                if (edge.from == block && edge.to > block && reached[block])
                    reached[edge.to] = true;
        return reached[to];
    }

    // Inputs that no edge feeds get a value now and then, a constant's
    // always; so do inputs whose edge hands over delayed tokens first, which
    // start from 0 in a single-rate graph.
    void giveValues() {
        for (std::size_t index = 0; index < m_graph.blocks.size(); ++index) {
            Block& block = m_graph.blocks[index];
            const auto& values =
                std::find_if(constantTypes().begin(), constantTypes().end(),
                             [&block](const TypeValues& entry) { return entry.type == dataType(block); })
                    ->values;
            for (const ConnectorShape& connector : shapeOf(block.unitId).inputs) {
                const std::string& input = connector.name;
                const Edge* edge = feedingEdge(index, input);
                if (edge && edge->delay > 0 && !m_multirate)
                    block.values.emplace_back(input, "0");
                else if ((!edge || edge->delay > 0) && (block.unitId == units::constant || pick(2) == 0))
                    block.values.emplace_back(input, anyOf(values));
            }
        }
    }

    const Edge* feedingEdge(std::size_t block, const std::string& input) const {
        const auto edge =
            std::find_if(m_graph.edges.begin(), m_graph.edges.end(), [&](const Edge& candidate) {
                return candidate.to == block && candidate.input == input;
            });
        return edge == m_graph.edges.end() ? nullptr : &*edge;
    }

    std::mt19937 m_random;
    const bool m_multirate;
    Graph m_graph;
    std::vector<unsigned> m_repetitions;
    std::set<std::pair<std::size_t, std::string>> m_fed;
};

} // namespace

RandomGraph randomGraph(unsigned seed, bool multirate) {
    return GraphDraw(seed, multirate).draw();
}

} // namespace differential
