/*
 * Produces a C header by putting an include guard around the text that CFile builds. The guard is
 * given by the caller or derived from the file's relative path; both create() functions end in the
 * same constructor.
 */
#include "orvoutil/gen/c/CHeaderFile.h"

namespace orvoutil::gen::c {

namespace {

// Compares ranges directly, so the answer does not depend on the locale as that of std::isalnum
// does.
bool isAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

// The true makes CFile keep the includes of a header whose body is empty.
CHeaderFile::CHeaderFile(const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
                         const std::filesystem::path& filename, const std::string& guard)
    : CFile(baseDir, subDir, filename, true), m_includeGuard(guard) {}

std::shared_ptr<CHeaderFile> CHeaderFile::create(const std::filesystem::path& baseDir,
                                                 const std::filesystem::path& subDir,
                                                 const std::filesystem::path& filename) {
    return create(baseDir, subDir, filename, generateIncludeGuard(subDir / filename));
}

std::shared_ptr<CHeaderFile> CHeaderFile::create(const std::filesystem::path& baseDir,
                                                 const std::filesystem::path& subDir,
                                                 const std::filesystem::path& filename,
                                                 const std::string& guard) {
    return std::shared_ptr<CHeaderFile>(new CHeaderFile(baseDir, subDir, filename, guard));
}

// Runs here and not in a base class's destructor, where virtual calls no longer reach this class's
// overrides.
CHeaderFile::~CHeaderFile() {
    writeOnRelease();
}

// Each byte outside ASCII letters and digits becomes one underscore: "sub/my-file.h" gives
// "_SUB_MY_FILE_H_".
std::string CHeaderFile::generateIncludeGuard(const std::filesystem::path& path) {
    std::string guard = "_" + path.string();
    for (char& c : guard) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (!isAsciiLetterOrDigit(c)) {
            c = '_';
        }
    }
    return guard + "_";
}

std::string CHeaderFile::content() const {
    // The closing comment repeats the opening directive.
    return "#ifndef " + m_includeGuard + "\n#define " + m_includeGuard + "\n\n" + CFile::content() +
           "\n#endif /* #ifndef " + m_includeGuard + " */\n";
}

} // namespace orvoutil::gen::c
