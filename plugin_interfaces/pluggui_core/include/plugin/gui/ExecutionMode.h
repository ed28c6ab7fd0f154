#pragma once

namespace plugin::gui {

// The project's execution mode, as the project setting "executionMode" names
// it ("simulation", "interpretation", "codeGeneration").
enum ExecutionMode_t : int {
    SimulationMode = 0,
    InterpretationMode = 1,
    CodeGenerationMode = 2,
};

} // namespace plugin::gui
