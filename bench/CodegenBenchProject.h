#pragma once

// The project the code generation benchmarks generate: a chart whose step
// runs a subprogram of 1,000 additions that reads one global variable and
// writes another, which the chart's guards test.

#include "testing/BuildTree.h"
#include "testing/HostToolChain.h"
#include "testing/Installation.h"
#include "testing/LargeProjects.h"
#include "testing/ProjectFiles.h"

#include <string>

namespace codegen_bench {

inline constexpr int blocks = 1000;

// The chain of additions between a reader of "offset" and a writer of "total".
inline std::string dataflow(bool alternatingRates) {
    large_projects::Dataflow chain = large_projects::additionChain(blocks, alternatingRates);
    const std::string last = "actor_" + std::to_string(blocks - 1);
    chain.units += "<md:unit md:id=\"actor_offset\" md:type=\"ZEB GmbH Global Variable Reader\" "
                   "md:name=\"offset\" md:deviceInstanceName=\"Variables\" md:variantName=\"offset reader\"/>"
                   "<md:unit md:id=\"actor_total\" md:type=\"ZEB GmbH Global Variable Writer\" "
                   "md:name=\"total\" md:deviceInstanceName=\"Variables\" md:variantName=\"total writer\"/>";
    chain.edges += "<md:edge md:id=\"edge_offset\" md:prod=\"1\" md:cons=\"1\" md:delay=\"0\">"
                   "<md:from md:unit=\"actor_offset\" md:con=\"value\"/>"
                   "<md:to md:unit=\"actor_0\" md:con=\"summand3\"/></md:edge>"
                   "<md:edge md:id=\"edge_total\" md:prod=\"1\" md:cons=\"1\" md:delay=\"0\">"
                   "<md:from md:unit=\"" +
                   last +
                   "\" md:con=\"sum\"/>"
                   "<md:to md:unit=\"actor_total\" md:con=\"new_value\"/></md:edge>";
    return large_projects::mainSubprogram(chain);
}

// The project names the board's platform and tool chain, so that reading it
// selects them as the application's reading would.
inline std::string projectText(bool alternatingRates = false) {
    return large_projects::projectFile(
        {.codegenSettings = "<kv:item kv:key=\"platform\" kv:value=\"st-cortex-m3-TrenvikVesk\"/>"
                            "<kv:item kv:key=\"toolchain\" kv:value=\"cortex-m3-arm-gcc-TrenvikVesk\"/>",
         .variables = "<md:variable var:varname=\"offset\" var:type=\"double\"><var:default var:val=\"0.5\"/>"
                      "</md:variable><md:variable var:varname=\"total\" var:type=\"double\">"
                      "<var:default var:val=\"0\"/></md:variable><md:variable var:varname=\"limit\" "
                      "var:type=\"double\"><var:default var:val=\"1000000\"/></md:variable>"
                      "<md:variable var:varname=\"rests\" var:type=\"int32\"><var:default var:val=\"0\"/>"
                      "</md:variable>",
         .subprograms = dataflow(alternatingRates),
         .charts =
             "<md:sfc md:id=\"sfcmodel_main\"><md:sfcSequence>"
             "<md:sfcSimple md:id=\"sfcitem_run\" md:sdfModel=\"sdfmodel_main\" md:name=\"Run\">"
             "<md:timeslice md:sec=\"0\" md:nsec=\"10000000\"/></md:sfcSimple>"
             "<md:sfcTransition md:id=\"sfcitem_full\" md:guard=\"total &gt;= limit\"/>"
             "<md:sfcSimple md:id=\"sfcitem_rest\" md:name=\"Rest\"/>"
             "<md:sfcTransition md:id=\"sfcitem_rested\" md:guard=\"rests &gt; 2 || total &lt; limit\"/>"
             "<md:sfcJump md:id=\"sfcitem_again\" md:dest=\"sfcitem_run\"/>"
             "</md:sfcSequence></md:sfc>"});
}

// The type table, unit library and platforms of the staged installation, and
// the PC's tool chain under the board's identifier, which the project names:
// its C types are the board's.
inline void loadInstallation() {
    project_file::loadInstalledTables(testing_support::stagedDataDir());
    testing_support::loadInstalledPlatforms();
    testing_support::useHostToolChain();
}

} // namespace codegen_bench
