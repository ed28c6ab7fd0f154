#pragma once

#include "orvoutil/gen/FileGenerator.h"
#include "orvoutil/gen/c/CHeaderFile.h"

#include <filesystem>
#include <memory>

namespace orvoutil::gen::c {

// Base of generators that write one C header: the body goes into file(), the
// includes through headerFile(). Copies share the header.
class CHeaderFileGenerator : public FileGenerator {
public:
    explicit CHeaderFileGenerator(const std::shared_ptr<CHeaderFile>& header)
        : FileGenerator(header), m_headerFile(header) {}
    CHeaderFileGenerator(const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
                         const std::filesystem::path& filename)
        : CHeaderFileGenerator(CHeaderFile::create(baseDir, subDir, filename)) {}

protected:
    std::shared_ptr<CHeaderFile>& headerFile() { return m_headerFile; }

private:
    std::shared_ptr<CHeaderFile> m_headerFile;
};

} // namespace orvoutil::gen::c
