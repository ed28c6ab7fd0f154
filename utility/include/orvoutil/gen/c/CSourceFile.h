#pragma once

#include "orvoutil/gen/c/CFile.h"

#include <filesystem>
#include <memory>

namespace orvoutil::gen::c {

// A generated C source; not written while its body is empty.
class CSourceFile : public CFile {
public:
    static std::shared_ptr<CSourceFile> create(const std::filesystem::path& baseDir,
                                               const std::filesystem::path& subDir,
                                               const std::filesystem::path& filename);
    ~CSourceFile() override;

private:
    CSourceFile(const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
                const std::filesystem::path& filename);
};

} // namespace orvoutil::gen::c
