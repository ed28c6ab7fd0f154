#pragma once

// Where tests and benchmarks find the source tree and what the build made.
// The paths are compiled into one generated source only, so that no other
// compilation depends on where the tree was checked out: a fresh clone in
// another folder gets its objects from the compiler cache.

#include <filesystem>

namespace testing_support {

const std::filesystem::path& sourceDir();
// Programs, shared libraries and plug-ins.
const std::filesystem::path& binDir();
// The installation data staged beside the programs.
const std::filesystem::path& stagedDataDir();
// Plug-ins built for tests only.
const std::filesystem::path& testPluginDir();
// Where tests write the files they make (generated code, programs built from
// it), one sub-directory per test; kept after the run for a person to look at.
const std::filesystem::path& testOutputDir();

} // namespace testing_support
