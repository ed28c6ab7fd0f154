#pragma once

#include "orvoutil/gen/c/CFile.h"

#include <filesystem>
#include <memory>
#include <string>

namespace orvoutil::gen::c {

// A generated C header, framed by its include guard; written even with an empty body.
class CHeaderFile : public CFile {
public:
    // The guard is derived from subDir / filename.
    static std::shared_ptr<CHeaderFile> create(const std::filesystem::path& baseDir,
                                               const std::filesystem::path& subDir,
                                               const std::filesystem::path& filename);
    static std::shared_ptr<CHeaderFile> create(const std::filesystem::path& baseDir,
                                               const std::filesystem::path& subDir,
                                               const std::filesystem::path& filename,
                                               const std::string& guard);
    ~CHeaderFile() override;

    // "_" and the path, upper-cased, every other character than a letter or digit
    // made an underscore, then "_": sdf/sdf.h gives _SDF_SDF_H_.
    static std::string generateIncludeGuard(const std::filesystem::path& path);

    const std::string& includeGuard() const { return m_includeGuard; }

protected:
    std::string content() const override;

private:
    CHeaderFile(const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
                const std::filesystem::path& filename, const std::string& guard);

    std::string m_includeGuard;
};

} // namespace orvoutil::gen::c
