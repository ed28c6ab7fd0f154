#include "BlockProbes.h"

#include <map>
#include <stdexcept>

namespace differential {

namespace {

std::vector<std::string> signedIntegers(const std::string& minimum, const std::string& maximum) {
    return {"0", "1", "-1", "7", "-100", minimum, maximum};
}

std::vector<std::string> unsignedIntegers(const std::string& maximum) {
    return {"0", "1", "7", "100", maximum};
}

std::vector<std::string> reals(const std::string& largest, const std::string& smallest) {
    return {"0",   "-0",    "1",           "-1",     "0.1",  "-2.5",   "7",
            "0.5", largest, "-" + largest, smallest, "1e30", "-1e-20", "1.5707963267948966",
            "inf", "-inf",  "nan"};
}

using ProbeTable = std::map<std::string, std::vector<std::string>>;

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
    };
    return values;
}

// A value that every type holds, to keep the inputs a row does not probe
// ordinary; different per input, so that no two of them are equal.
std::string ordinaryValue(const std::string& type, std::size_t input) {
    static const std::vector<std::string> integers{"3", "2", "5", "1", "4", "6", "9", "8"};
    static const std::vector<std::string> realValues{"1.5", "-2", "3.25", "0.75", "5", "-0.5", "2.5", "-4"};
    if (type == "bool")
        return input % 2 == 0 ? "false" : "true";
    const auto& values = type == "float" || type == "double" ? realValues : integers;
    return values[input % values.size()];
}

// Every combination of one binding per type template.
std::vector<NamedTexts> bindings(const std::vector<TypeTemplateShape>& typeTemplates) {
    std::vector<NamedTexts> all{{}};
    for (const TypeTemplateShape& typeTemplate : typeTemplates) {
        std::vector<NamedTexts> extended;
        for (const NamedTexts& partial : all)
            for (const std::string& choice : typeTemplate.choices) {
                if (!probeTable().contains(choice))
                    continue;
                extended.push_back(partial);
                extended.back().emplace_back(typeTemplate.name, choice);
            }
        all = std::move(extended);
    }
    return all;
}

std::vector<std::vector<std::string>> rowsOf(const std::vector<std::string>& types) {
    std::vector<std::vector<std::string>> rows;
    if (types.size() <= 2) {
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
    for (const std::string& value : probeValues(types.front())) {
        rows.push_back(ordinary);
        for (std::size_t input = 0; input < types.size(); ++input)
            if (types[input] == types.front())
                rows.back()[input] = value;
    }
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
    std::size_t source = graph.blocks.size();
    graph.blocks.push_back({units::multiplication,
                            {},
                            {{"factor1", value == "-inf" ? "-1e300" : "1e300"}, {"factor2", "1e300"}}});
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

} // namespace

const std::vector<std::string>& probeValues(const std::string& type) {
    const auto found = probeTable().find(type);
    if (found == probeTable().end())
        throw std::logic_error("no probe values for the data type " + type);
    return found->second;
}

std::vector<Probe> probesOf(const std::string& unitId) {
    const BlockShape shape = shapeOf(unitId);
    std::map<std::string, Probe> probes;
    for (NamedTexts& types : bindings(shape.typeTemplates)) {
        const std::string first = types.empty() ? "" : types.front().second;
        const Block block{unitId, std::move(types)};
        std::vector<std::string> inputTypes;
        for (const ConnectorShape& input : shape.inputs)
            inputTypes.push_back(dataType(block, input));
        for (std::vector<std::string>& values : rowsOf(inputTypes))
            probes[first].rows.push_back({block, std::move(values)});
    }
    std::vector<Probe> all;
    for (auto& [first, probe] : probes)
        all.push_back(std::move(probe));
    return all;
}

Graph probeGraph(const Probe& probe, const std::vector<std::size_t>& rows) {
    Graph graph;
    for (const std::size_t index : rows) {
        const ProbeRow& row = probe.rows[index];
        const BlockShape shape = shapeOf(row.block.unitId);
        const std::size_t probed = graph.blocks.size();
        graph.blocks.push_back(row.block);
        for (std::size_t input = 0; input < shape.inputs.size(); ++input) {
            const std::string& value = row.values[input];
            const std::string type = dataType(row.block, shape.inputs[input]);
            std::size_t source = graph.blocks.size();
            if (isNonFinite(value))
                source = addNonFiniteSource(graph, value, type);
            else
                graph.blocks.push_back(constant(type, value));
            graph.edges.push_back({source, probed, shape.inputs[input].name});
        }
        for (const ConnectorShape& output : shape.outputs) {
            graph.edges.push_back({probed, graph.blocks.size(), "value", 1, 1, 0, output.name});
            graph.blocks.push_back(constant(dataType(row.block, output)));
        }
    }
    return graph;
}

std::string describeRow(const Probe& probe, std::size_t index) {
    const ProbeRow& row = probe.rows[index];
    const BlockShape shape = shapeOf(row.block.unitId);
    std::string text = row.block.unitId;
    for (const auto& [typeTemplate, type] : row.block.types)
        text += " " + typeTemplate + ":" + type;
    for (std::size_t input = 0; input < shape.inputs.size(); ++input)
        text += " " + shape.inputs[input].name + "=" + row.values[input];
    return text;
}

} // namespace differential
