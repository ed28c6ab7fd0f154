#pragma once

#include "orvoutil/gen/Generator.h"

#include <filesystem>

namespace orvoutil::gen {

// A generator that works below one output directory.
class PathGenerator : public Generator {
public:
    explicit PathGenerator(const std::filesystem::path& path) : m_path(path) {}

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace orvoutil::gen
