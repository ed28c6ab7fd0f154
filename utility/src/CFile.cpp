/*
 * Builds the text of a C file from its include directives and the body that GeneratedFile holds,
 * and starts with an empty set of includes again after a write.
 */
#include "orvoutil/gen/c/CFile.h"

namespace orvoutil::gen::c {

CFile::CFile(const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
             const std::filesystem::path& filename, bool frameEmptyBody)
    : GeneratedFile(baseDir, subDir, filename), m_frameEmptyBody(frameEmptyBody) {}

std::string CFile::content() const {
    const std::string body = GeneratedFile::content();
    // Without the frame an empty body gives an empty text, even when includes were added.
    if (!m_frameEmptyBody && body.empty()) {
        return std::string();
    }
    std::string text;
    for (auto it = m_includes.beginInOrder(); it != m_includes.endInOrder(); ++it) {
        // The order holds iterators into the container, whose elements are shared pointers, hence
        // three dereferences.
        const CInclude& include = ***it;
        switch (include.includeType()) {
        case CInclude::Quoted:
            text += "#include \"" + include.filename().string() + "\"\n";
            break;
        case CInclude::AngleBracket:
            text += "#include <" + include.filename().string() + ">\n";
            break;
        }
    }
    return text + "\n" + body;
}

void CFile::write(bool force) {
    // content() reads the includes, so they are dropped only after the base class has written.
    GeneratedFile::write(force);
    m_includes = CIncludeContainer();
}

} // namespace orvoutil::gen::c
