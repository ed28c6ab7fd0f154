/*
 * Turns the id of a block type into rows of input values, and chosen rows into one graph that
 * feeds them to the block. The path begins in probeOf, which binds the type templates, resolves
 * the data type of each input and collects rows of constants and of sequences. A row is then known
 * by its index in the probe, which probeGraph uses to build sources, probed block and receiving
 * constants, and describeRow to put the row into words. Values stay text throughout, looked up in
 * tables built on first use. While a graph is built, blocks are only ever appended, so an index
 * once taken stays valid for the edges.
 */
#include "BlockProbes.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace differential {

namespace {

// The -100 fits even an int8, so one list serves all widths; only the limits differ and come from
// the caller as text.
std::vector<std::string> signedIntegers(const std::string& minimum, const std::string& maximum) {
    return {"0", "1", "-1", "-100", minimum, maximum};
}

std::vector<std::string> unsignedIntegers(const std::string& maximum) {
    return {"0", "1", "100", maximum};
}

// The negative limit is made by putting a minus before `largest`, which must therefore come
// without a sign. The last three spellings are the ones isNonFinite recognises.
std::vector<std::string> reals(const std::string& largest, const std::string& smallest) {
    return {"0",     "-0",          "1",      "-1",  "0.1",  "-2.5", "1e30",
            largest, "-" + largest, smallest, "inf", "-inf", "nan"};
}

using ProbeTable = std::map<std::string, std::vector<std::string>>;

// The keys also decide which choices of a type template get probed: bindings passes over a choice
// that has no entry here.
const ProbeTable& probeTable() {
    static const ProbeTable values{
        {"bool", {"false", "true"}},
        {"int8", signedIntegers("-128", "127")},
        {"uint8", unsignedIntegers("255")},
        {"int16", signedIntegers("-32768", "32767")},
        {"uint16", unsignedIntegers("65535")},
        {"int32", signedIntegers("-2147483648", "2147483647")},
        {"uint32", unsignedIntegers("4294967295")},
        {"int64", signedIntegers("-9223372036854775808", "9223372036854775807")},
        {"uint64", unsignedIntegers("18446744073709551615")},
        {"float", reals("3.4028235e38", "1e-45")},
        {"double", reals("1.7976931348623157e308", "4.9e-324")},
        // What C must escape in a literal, a character of more than one
        // byte, and the empty string.
        {"string",
         {"", "a", "hello world", "tab\t \"quoted\" back\\slash", "line\nbreak", "\xc3\xbcml\xc3\xa4ut"}},
    };
    return values;
}

using SequenceTable = std::map<std::string, std::vector<std::vector<std::string>>>;

// Each sequence must hold four values, since the clock that selects among them runs from 0 to 3.
std::vector<std::vector<std::string>> signedSequences(const std::string& minimum,
                                                      const std::string& maximum) {
    return {{"0", "1", "-1", "7"}, {minimum, maximum, "0", "-100"}};
}

// The second sequence jumps between the top of the range and its bottom, so that successive
// periods differ by nearly the whole range.
std::vector<std::vector<std::string>> unsignedSequences(const std::string& maximum) {
    return {{"0", "1", "7", "100"}, {maximum, "0", maximum, "1"}};
}

std::vector<std::vector<std::string>> realSequences(const std::string& largest, const std::string& smallest) {
    return {
        {"0", "1.5", "-2.5", "0.1"}, {largest, "-" + largest, smallest, "7"}, {"inf", "-inf", "nan", "1"}};
}

// Sequences of four values, as many as a multiplexer chooses from: ordinary
// values, then boundaries, then values that are not finite. A bool rises,
// holds and falls.
const SequenceTable& sequenceTable() {
    static const SequenceTable sequences{
        {"bool", {{"false", "true", "true", "false"}}},
        {"int8", signedSequences("-128", "127")},
        {"uint8", unsignedSequences("255")},
        {"int16", signedSequences("-32768", "32767")},
        {"uint16", unsignedSequences("65535")},
        {"int32", signedSequences("-2147483648", "2147483647")},
        {"uint32", unsignedSequences("4294967295")},
        {"int64", signedSequences("-9223372036854775808", "9223372036854775807")},
        {"uint64", unsignedSequences("18446744073709551615")},
        {"float", realSequences("3.4028235e38", "1e-45")},
        {"double", realSequences("1.7976931348623157e308", "4.9e-324")},
        {"string", {{"", "a", "hello world", "a"}, {"\"q\"\\", "\xc3\xbc", "line\nbreak", ""}}},
    };
    return sequences;
}

// A value that every type holds, to keep the inputs a row does not probe
// ordinary; different per input, so that no two of them are equal.
std::string ordinaryValue(const std::string& type, std::size_t input) {
    // Eight different entries, so inputs of one such type differ as long as there are no more than
    // eight of them. The integers are small and not negative, so they fit int8 and uint8 alike.
    static const std::vector<std::string> integers{"3", "2", "5", "1", "4", "6", "9", "8"};
    static const std::vector<std::string> realValues{"1.5", "-2", "3.25", "0.75", "5", "-0.5", "2.5", "-4"};
    if (type == "bool")
        return input % 2 == 0 ? "false" : "true";
    if (type == "string")
        return std::string(1, static_cast<char>('p' + input % 8));
    const auto& values = type == "float" || type == "double" ? realValues : integers;
    return values[input % values.size()];
}

// Every combination of one binding per type template.
std::vector<NamedTexts> bindings(const std::vector<TypeTemplateShape>& typeTemplates) {
    // Starts from one empty binding, so a block without type templates still gets exactly one.
    // Each template then multiplies the list: two templates of three usable choices each give 9
    // bindings.
    std::vector<NamedTexts> all{{}};
    for (const TypeTemplateShape& typeTemplate : typeTemplates) {
        std::vector<NamedTexts> extended;
        for (const NamedTexts& partial : all)
            for (const std::string& choice : typeTemplate.choices) {
                // If no choice of a template has probe values, `extended` stays empty, and the
                // block ends up with no bindings and no rows.
                if (!probeTable().contains(choice))
                    continue;
                extended.push_back(partial);
                extended.back().emplace_back(typeTemplate.name, choice);
            }
        all = std::move(extended);
    }
    return all;
}

using Row = std::vector<std::vector<std::string>>;

// Up to two inputs get every combination of their probe values: two int8 inputs give 6 * 6 = 36
// rows, two floats 13 * 13 = 169. With more inputs the product would grow too fast, so one input
// varies at a time: three int8 inputs give 1 + 3 * 6 + 6 = 25 rows.
std::vector<std::vector<std::string>> constantRows(const std::vector<std::string>& types) {
    std::vector<std::vector<std::string>> rows;
    if (types.size() <= 2) {
        // The empty row is the seed of the product. For a block without inputs it is also the
        // result, so such a block is still run once.
        rows.push_back({});
        for (const std::string& type : types) {
            std::vector<std::vector<std::string>> extended;
            for (const auto& partial : rows)
                for (const std::string& value : probeValues(type)) {
                    extended.push_back(partial);
                    extended.back().push_back(value);
                }
            rows = std::move(extended);
        }
        return rows;
    }
    std::vector<std::string> ordinary;
    for (std::size_t input = 0; input < types.size(); ++input)
        ordinary.push_back(ordinaryValue(types[input], input));
    rows.push_back(ordinary);
    for (std::size_t input = 0; input < types.size(); ++input)
        for (const std::string& value : probeValues(types[input])) {
            rows.push_back(ordinary);
            rows.back()[input] = value;
        }
    // Varying one input at a time never makes several inputs extreme or equal together. These rows
    // do so for all inputs that share the type of the first; the others keep their ordinary value.
    for (const std::string& value : probeValues(types.front())) {
        rows.push_back(ordinary);
        for (std::size_t input = 0; input < types.size(); ++input)
            if (types[input] == types.front())
                rows.back()[input] = value;
    }
    return rows;
}

// The rows of sequences: the i-th takes the i-th sequence of every input's
// type, or its last where the type has fewer. None where an input's type is
// not one a multiplexer passes on.
std::vector<Row> sequenceRows(const std::vector<std::string>& types) {
    // Taken from the multiplexer's own choices, because addSequenceSource binds its template to
    // the input's type. Each of these types needs an entry in sequenceTable, or at() below throws.
    static const std::vector<std::string> sequenceTypes =
        shapeOf(units::multiplexer).typeTemplates.at(0).choices;
    std::size_t count = 0;
    for (const std::string& type : types)
        if (std::find(sequenceTypes.begin(), sequenceTypes.end(), type) == sequenceTypes.end())
            return {};
    // The input with the most sequences sets the number of rows. For a bool and an int8 that is 2,
    // and the bool repeats its only sequence in the second row. Without inputs the count stays 0
    // and there are no sequence rows.
    for (const std::string& type : types)
        count = std::max(count, sequenceTable().at(type).size());
    std::vector<Row> rows(count);
    for (std::size_t index = 0; index < count; ++index)
        for (const std::string& type : types) {
            const auto& sequences = sequenceTable().at(type);
            rows[index].push_back(sequences[std::min(index, sequences.size() - 1)]);
        }
    return rows;
}

// Gives both kinds of row one form, a list of values per input. A constant becomes a list of
// length one, and by that length probeGraph tells it from a sequence.
std::vector<Row> rowsOf(const std::vector<std::string>& types) {
    std::vector<Row> rows;
    for (const std::vector<std::string>& values : constantRows(types)) {
        Row& row = rows.emplace_back();
        for (const std::string& value : values)
            row.push_back({value});
    }
    for (Row& row : sequenceRows(types))
        rows.push_back(std::move(row));
    return rows;
}

bool isNonFinite(const std::string& value) {
    return value == "inf" || value == "-inf" || value == "nan";
}

// Generated C holds no constant that is not finite, so such a value is
// computed in double precision: a product beyond the range, and for NaN that
// product times 0; a type cast hands it to an input of another type. Returns
// the block whose output holds it.
std::size_t addNonFiniteSource(Graph& graph, const std::string& value, const std::string& type) {
    // The index is read before the block is appended, so it names the multiplication. 1e300 *
    // 1e300 would be 1e600, beyond the roughly 1.8e308 a double reaches, hence infinity with the
    // sign of the first factor.
    std::size_t source = graph.blocks.size();
    graph.blocks.push_back({units::multiplication,
                            {},
                            {{"factor1", value == "-inf" ? "-1e300" : "1e300"}, {"factor2", "1e300"}}});
    // Infinity times 0 is NaN. The edge must be added before `source` moves on, as it leads from
    // the first product to the second.
    if (value == "nan") {
        graph.blocks.push_back({units::multiplication, {}, {{"factor2", "0"}}});
        graph.edges.push_back({source, source + 1, "factor1"});
        ++source;
    }
    if (type == "double")
        return source;
    graph.blocks.push_back({units::typeCast, {{"S", "double"}, {"D", type}}});
    graph.edges.push_back({source, graph.blocks.size() - 1, "source"});
    return graph.blocks.size() - 1;
}

// The block whose output holds `value` of data type `type`, added to the graph.
std::size_t addValueSource(Graph& graph, const std::string& value, const std::string& type) {
    if (isNonFinite(value))
        return addNonFiniteSource(graph, value, type);
    graph.blocks.push_back(constant(type, value));
    return graph.blocks.size() - 1;
}

// The block whose uint32 output counts 0 to 3 and over again, one step
// every 2^exponent periods: a running sum of 2^-exponent, modulo 4, whose
// whole part it is. One per exponent serves the whole graph.
using Clocks = std::map<unsigned, std::size_t>;

// For exponent 1 the sum grows by 0.5 a period, so 1.0 and 1.5 both select 1, and 4.0 wraps to 0.
// Powers of two are exact in binary, so the sum does not drift. std::to_string writes six
// decimals, which hold the step exactly up to exponent 6 (0.015625) but not beyond.
std::size_t clockOf(Graph& graph, Clocks& clocks, unsigned exponent) {
    if (const auto known = clocks.find(exponent); known != clocks.end())
        return known->second;
    // The five blocks take the indices `step` to `step + 4` in the order appended; the edges below
    // and the returned index count on that order.
    const std::size_t step = graph.blocks.size();
    graph.blocks.push_back(constant("float", std::to_string(1.0 / (1u << exponent))));
    graph.blocks.push_back({units::summation});
    graph.blocks.push_back({units::typeCast, {{"S", "float"}, {"D", "double"}}});
    graph.blocks.push_back({units::modulo, {}, {{"divisor", "4"}}});
    graph.blocks.push_back({units::typeCast, {{"S", "double"}, {"D", "uint32"}}});
    graph.edges.push_back({step, step + 1, "in"});
    graph.edges.push_back({step + 1, step + 2, "source"});
    graph.edges.push_back({step + 2, step + 3, "dividend"});
    graph.edges.push_back({step + 3, step + 4, "source"});
    return clocks[exponent] = step + 4;
}

// The block whose output runs through the four values: a multiplexer that
// the clock of `exponent` chooses the value of.
std::size_t addSequenceSource(Graph& graph, Clocks& clocks, const std::vector<std::string>& values,
                              const std::string& type, unsigned exponent) {
    // Must come before the chooser's index is taken, because a clock not yet known appends five
    // blocks of its own.
    const std::size_t clock = clockOf(graph, clocks, exponent);
    const std::size_t chooser = graph.blocks.size();
    graph.blocks.push_back({units::multiplexer, {{"T", type}}});
    graph.edges.push_back({clock, chooser, "select"});
    for (std::size_t index = 0; index < values.size(); ++index)
        graph.edges.push_back(
            {addValueSource(graph, values[index], type), chooser, "in" + std::to_string(index)});
    return chooser;
}

std::string joined(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& value : values)
        text += (text.empty() ? "" : ",") + value;
    return text;
}

} // namespace

// An unknown type throws instead of yielding an empty list, which in constantRows would silently
// wipe out all the rows.
const std::vector<std::string>& probeValues(const std::string& type) {
    const auto found = probeTable().find(type);
    if (found == probeTable().end())
        throw std::logic_error("no probe values for the data type " + type);
    return found->second;
}

// Rows are ordered by binding, constants before sequences within each. Changing the tables or that
// order changes which row an index means.
Probe probeOf(const std::string& unitId) {
    const BlockShape shape = shapeOf(unitId);
    Probe probe;
    for (NamedTexts& types : bindings(shape.typeTemplates)) {
        const Block block{unitId, std::move(types)};
        std::vector<std::string> inputTypes;
        for (const ConnectorShape& input : shape.inputs)
            inputTypes.push_back(dataType(block, input));
        for (Row& values : rowsOf(inputTypes))
            probe.rows.push_back({block, std::move(values)});
    }
    return probe;
}

// The indices must be below the size of `probe.rows`; they are not checked. Rows share nothing in
// the graph but the clocks, whose map is local because its block indices hold for this graph only.
Graph probeGraph(const Probe& probe, const std::vector<std::size_t>& rows) {
    constexpr unsigned slowestExponent = 2;
    Graph graph;
    Clocks clocks;
    for (const std::size_t index : rows) {
        const ProbeRow& row = probe.rows[index];
        const BlockShape shape = shapeOf(row.block.unitId);
        const std::size_t probed = graph.blocks.size();
        graph.blocks.push_back(row.block);
        for (std::size_t input = 0; input < shape.inputs.size(); ++input) {
            const std::vector<std::string>& values = row.values[input];
            const std::string type = dataType(row.block, shape.inputs[input]);
            // Inputs 0, 1 and 2 advance every 1, 2 and 4 periods, and later ones keep pace with
            // input 2. Differing speeds bring varied pairs together: while input 0 runs through
            // its four values once, input 1 moves on by two.
            const unsigned exponent = static_cast<unsigned>(std::min<std::size_t>(input, slowestExponent));
            const std::size_t source = values.size() == 1
                                           ? addValueSource(graph, values.front(), type)
                                           : addSequenceSource(graph, clocks, values, type, exponent);
            graph.edges.push_back({source, probed, shape.inputs[input].name});
        }
        for (const ConnectorShape& output : shape.outputs) {
            // The constant that receives the output is appended on the next line, so the current
            // block count is already its index. Swapping the two statements would make the edge
            // point one block too far.
            graph.edges.push_back({probed, graph.blocks.size(), "value", 1, 1, 0, output.name});
            graph.blocks.push_back(constant(dataType(row.block, output)));
        }
    }
    return graph;
}

// A row might read as the unit id, then "T:int8", then "in0=5" for a constant or "in0=0,1,-1,7"
// for a sequence.
std::string describeRow(const Probe& probe, std::size_t index) {
    const ProbeRow& row = probe.rows[index];
    const BlockShape shape = shapeOf(row.block.unitId);
    std::string text = row.block.unitId;
    for (const auto& [typeTemplate, type] : row.block.types)
        text += " " + typeTemplate + ":" + type;
    for (std::size_t input = 0; input < shape.inputs.size(); ++input)
        text += " " + shape.inputs[input].name + "=" + joined(row.values[input]);
    return text;
}

} // namespace differential
