#pragma once

#include "orvoutil/gen/GeneratedFile.h"

#include <filesystem>
#include <memory>

namespace orvoutil::gen::c {

// One include line of a generated C file.
class CInclude {
public:
    enum IncludeType {
        Quoted = 0,       // #include "path"
        AngleBracket = 1, // #include <path>
    };

    static std::shared_ptr<CInclude> create(const std::filesystem::path& filename, IncludeType includeType);
    // An include of a generated file by its path relative to the output directory.
    static std::shared_ptr<CInclude> create(const std::shared_ptr<GeneratedFile>& file,
                                            IncludeType includeType);

    const std::filesystem::path& filename() const { return m_filename; }
    IncludeType includeType() const { return m_includeType; }

    bool operator==(const CInclude& other) const;
    bool operator!=(const CInclude& other) const { return !(*this == other); }
    // Byte order of the path texts; for equal texts the angle-bracket form first.
    bool operator<(const CInclude& other) const;

private:
    CInclude(const std::filesystem::path& filename, IncludeType includeType);

    std::filesystem::path m_filename;
    IncludeType m_includeType;
};

} // namespace orvoutil::gen::c
