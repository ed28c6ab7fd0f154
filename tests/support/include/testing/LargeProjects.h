#pragma once

// Project files large enough to time, for the benchmarks of loading, saving
// and generating code.

#include "testing/ProjectFiles.h"

#include <string>

namespace large_projects {

// The blocks and nets of a dataflow subprogram, as md:unit and md:edge elements.
struct Dataflow {
    std::string units;
    std::string edges;
};

// A chain of `blocks` additions of the generic device ("actor_0" ...), each
// feeding the next, closed by one delayed net from the last to the first.
// With alternating rates the nets take turns at consumption 2 and production
// 2, so every other block fires twice a period and each net carries two
// tokens at its peak; the closing net then starts with two (an even number
// of blocks keeps the rates consistent).
inline Dataflow additionChain(int blocks, bool alternatingRates = false) {
    Dataflow chain;
    for (int block = 0; block < blocks; ++block)
        chain.units += "<md:unit md:id=\"actor_" + std::to_string(block) +
                       "\" md:type=\"ZEB GmbH Addition\" md:name=\"a" + std::to_string(block) +
                       "\" md:deviceInstanceName=\"Generic\" md:variantName=\"ZEB GmbH Addition\"/>";
    for (int net = 0; net < blocks; ++net) {
        const bool closing = net == blocks - 1;
        const bool even = net % 2 == 0;
        const std::string production = alternatingRates && !even ? "2" : "1";
        const std::string consumption = alternatingRates && even ? "2" : "1";
        const std::string delay = closing ? (alternatingRates ? "2" : "1") : "0";
        chain.edges += "<md:edge md:id=\"edge_" + std::to_string(net) + "\" md:prod=\"" + production +
                       "\" md:cons=\"" + consumption + "\" md:delay=\"" + delay +
                       "\"><md:from md:unit=\"actor_" + std::to_string(net) +
                       "\" md:con=\"sum\"/><md:to md:unit=\"actor_" + std::to_string(closing ? 0 : net + 1) +
                       "\" md:con=\"" + (closing ? "summand2" : "summand1") + "\"/></md:edge>";
    }
    return chain;
}

// The subprogram "Main" (md:id "sdfmodel_main").
inline std::string mainSubprogram(const Dataflow& content) {
    return "<md:sdf md:name=\"Main\" md:id=\"sdfmodel_main\"><md:units>" + content.units +
           "</md:units><md:edges>" + content.edges + "</md:edges></md:sdf>";
}

// The parts of a project file with the generic device and no type choices.
struct ProjectText {
    std::string codegenSettings; // kv:item elements of the "codegen" settings group, if any
    std::string variables;       // md:variable elements
    std::string subprograms;     // md:sdf elements
    std::string charts;          // md:sfc elements
};

inline std::string projectFile(const ProjectText& text) {
    const std::string settings =
        text.codegenSettings.empty()
            ? std::string()
            : "<md:settings kv:key=\"settings\"><kv:item kv:key=\"codegen\" kv:value=\"\">" +
                  text.codegenSettings + "</kv:item></md:settings>";
    return project_file::modelRootStart() + settings + "<md:variables>" + text.variables + "</md:variables>" +
           project_file::genericDevice() + "<md:utspecs/><md:sdfs>" + text.subprograms +
           "</md:sdfs><md:sfcs>" + text.charts + "</md:sfcs></md:model>";
}

} // namespace large_projects
