#pragma once

#include "orvoutil/gen/FileGenerator.h"
#include "orvoutil/gen/c/CSourceFile.h"

#include <filesystem>
#include <memory>

namespace orvoutil::gen::c {

// Base of generators that write one C source: the body goes into file(), the
// includes through sourceFile(). Copies share the source.
class CSourceFileGenerator : public FileGenerator {
public:
    explicit CSourceFileGenerator(const std::shared_ptr<CSourceFile>& source)
        : FileGenerator(source), m_sourceFile(source) {}
    CSourceFileGenerator(const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
                         const std::filesystem::path& filename)
        : CSourceFileGenerator(CSourceFile::create(baseDir, subDir, filename)) {}

protected:
    std::shared_ptr<CSourceFile>& sourceFile() { return m_sourceFile; }

private:
    std::shared_ptr<CSourceFile> m_sourceFile;
};

} // namespace orvoutil::gen::c
