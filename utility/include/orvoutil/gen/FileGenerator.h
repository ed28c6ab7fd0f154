#pragma once

#include "orvoutil/gen/GeneratedFile.h"
#include "orvoutil/gen/Generator.h"

#include <filesystem>
#include <memory>

namespace orvoutil::gen {

// A generator that streams its text into one generated file; copies share the file.
class FileGenerator : public Generator {
public:
    explicit FileGenerator(std::shared_ptr<GeneratedFile> file);
    FileGenerator(const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
                  const std::filesystem::path& filename);

    GeneratedFile& file() { return *m_file; }
    std::shared_ptr<GeneratedFile>& filePtr() { return m_file; }

private:
    std::shared_ptr<GeneratedFile> m_file;
};

} // namespace orvoutil::gen
