/*
 * Gives a generator its output file, either a shared one passed in or a new one made from
 * directory and filename.
 */
#include "orvoutil/gen/FileGenerator.h"

#include <utility>

namespace orvoutil::gen {

FileGenerator::FileGenerator(std::shared_ptr<GeneratedFile> file) : m_file(std::move(file)) {}

FileGenerator::FileGenerator(const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
                             const std::filesystem::path& filename)
    : m_file(GeneratedFile::create(baseDir, subDir, filename)) {}

} // namespace orvoutil::gen
