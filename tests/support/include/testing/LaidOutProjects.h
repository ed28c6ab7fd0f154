#pragma once

// Project files as the program saves them, with the editor's layout part, in
// any size: for the tests and benchmarks of the editors on large subprograms.

#include "testing/ProjectFiles.h"

#include <string>

namespace laid_out_projects {

// The md:id of the grid's subprogram, and of its blocks by row and column.
inline std::string gridSubprogramId() {
    return "sdfmodel_grid";
}

inline std::string blockId(int row, int column) {
    return "actor_r" + std::to_string(row) + "_c" + std::to_string(column);
}

// Where the layout places a block, in scene units: a grid wide enough for a
// block with its value boxes, which leaves the lines between the blocks room.
constexpr int columnPitch = 186;
constexpr int rowPitch = 138;

// One subprogram "Grid" of `rows` rows of `columns` blocks, shown in tab 1 with
// its values: each row a Constant (the row's number modulo 7) feeding a chain
// of Additions, each into the next one's first summand, every block on the
// generic device at (column * columnPitch, row * rowPitch). The chart's one
// step runs it and stays active.
inline std::string gridProject(int rows, int columns) {
    std::string units;
    std::string edges;
    std::string unitLayouts;
    std::string netLayouts;
    int edge = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::string id = blockId(row, column);
            if (column == 0) {
                units += "<md:unit md:id=\"" + id + "\" md:name=\"Constant r" + std::to_string(row) +
                         "\" md:type=\"ZEB GmbH Constant\" md:utspec=\"grid_constant\""
                         " md:deviceInstanceName=\"Generic\" md:variantName=\"ZEB GmbH Constant\">"
                         "<md:inVarExprs><md:varExpr md:varname=\"value\" md:value=\"" +
                         std::to_string(row % 7) + "\"/></md:inVarExprs></md:unit>";
            } else {
                units += "<md:unit md:id=\"" + id + "\" md:name=\"Add r" + std::to_string(row) + " c" +
                         std::to_string(column) +
                         "\" md:type=\"ZEB GmbH Addition\" md:utspec=\"grid_addition\""
                         " md:deviceInstanceName=\"Generic\" md:variantName=\"ZEB GmbH Addition\"/>";
                const std::string edgeId = "edge_" + std::to_string(++edge);
                edges += "<md:edge md:id=\"" + edgeId +
                         "\" md:prod=\"1\" md:cons=\"1\" md:delay=\"0\"><md:from md:unit=\"" +
                         blockId(row, column - 1) + "\" md:con=\"" + (column == 1 ? "out" : "sum") +
                         "\"/><md:to md:unit=\"" + id + "\" md:con=\"summand1\"/></md:edge>";
                netLayouts += "<md:net><md:edge md:edge=\"" + edgeId + "\"/></md:net>";
            }
            unitLayouts += "<md:unit md:unit=\"" + id + "\" md:x=\"" + std::to_string(column * columnPitch) +
                           "\" md:y=\"" + std::to_string(row * rowPitch) +
                           "\" md:width=\"-1\" md:height=\"-1\" md:nameDisplay=\"hidden\"/>";
        }
    }
    return project_file::modelRootStart() +
           "<md:settings kv:key=\"settings\"><kv:item kv:key=\"generic\" kv:value=\"\">"
           "<kv:item kv:key=\"executionMode\" kv:value=\"simulation\"/></kv:item></md:settings>"
           "<md:variables/>" +
           project_file::genericDevice() +
           "<md:utspecs><md:utspec md:id=\"grid_addition\"/><md:utspec md:id=\"grid_constant\">"
           "<md:spec md:type=\"T\" md:curr=\"double\"/></md:utspec></md:utspecs>"
           "<md:sdfs><md:sdf md:id=\"" +
           gridSubprogramId() + "\" md:name=\"Grid\"><md:units>" + units + "</md:units><md:edges>" + edges +
           "</md:edges></md:sdf></md:sdfs>"
           "<md:sfcs><md:sfc md:id=\"sfcmodel_main\"><md:sfcSequence>"
           "<md:sfcSimple md:id=\"sfcitem_grid\" md:name=\"Grid\" md:sdfModel=\"" +
           gridSubprogramId() +
           "\"><md:timeslice md:sec=\"0\" md:nsec=\"10000000\"/></md:sfcSimple>"
           "<md:sfcTransition md:id=\"sfcitem_never\" md:guard=\"false\"/>"
           "<md:sfcJump md:id=\"sfcitem_again\" md:dest=\"sfcitem_grid\"/>"
           "</md:sfcSequence></md:sfc></md:sfcs>"
           "<md:layout><md:sdfs><md:sdf md:sdfmodel=\"" +
           gridSubprogramId() +
           "\" md:tab=\"1\" md:active=\"true\" md:showData=\"true\" md:showToolTips=\"false\">"
           "<md:units>" +
           unitLayouts + "</md:units><md:nets>" + netLayouts +
           "</md:nets><md:texts/></md:sdf></md:sdfs>"
           "<md:sfcs><md:sfc md:sfcmodel=\"sfcmodel_main\"/></md:sfcs></md:layout></md:model>";
}

} // namespace laid_out_projects
