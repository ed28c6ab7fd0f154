/*
 * Makes a C file whose text is what CFile builds without the frame, so that a source with an empty
 * body has an empty text.
 */
#include "orvoutil/gen/c/CSourceFile.h"

namespace orvoutil::gen::c {

CSourceFile::CSourceFile(const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
                         const std::filesystem::path& filename)
    : CFile(baseDir, subDir, filename, false) {}

std::shared_ptr<CSourceFile> CSourceFile::create(const std::filesystem::path& baseDir,
                                                 const std::filesystem::path& subDir,
                                                 const std::filesystem::path& filename) {
    return std::shared_ptr<CSourceFile>(new CSourceFile(baseDir, subDir, filename));
}

// Called while the object is still a CSourceFile, before its base classes are destroyed.
CSourceFile::~CSourceFile() {
    writeOnRelease();
}

} // namespace orvoutil::gen::c
