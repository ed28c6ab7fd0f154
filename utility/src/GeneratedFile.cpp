#include "orvoutil/gen/GeneratedFile.h"

#include "orvoutil/Log.h"
#include "util/Exception.h"

#include <QFile>
#include <QSaveFile>

namespace orvoutil::gen {

namespace {

void ensureDirectory(const std::filesystem::path& dir) {
    std::error_code statusError;
    const std::filesystem::file_status status = std::filesystem::status(dir, statusError);
    if (statusError || status.type() == std::filesystem::file_type::not_found) {
        std::error_code created;
        std::filesystem::create_directories(dir, created);
        if (created)
            throw util::ErrorCreatingDirectory(dir, created.message());
    } else if (status.type() != std::filesystem::file_type::directory) {
        throw util::ErrorCreatingDirectory(dir, "item already exists, but is not a directory!");
    }
}

// Writes through a temporary file that replaces the target only when everything
// reached the disk, so a failed write leaves the previous file in place. The
// file is unbuffered: a short write shows at the write itself, where a
// buffered one would fail unseen in the flush inside commit().
void saveText(const std::filesystem::path& path, const std::string& text) {
    QSaveFile file(QFile::decodeName(path.c_str()));
    const auto fail = [&path, &file] { throw util::ErrorWritingToFile(path, file.errorString().toStdString()); };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail();
    for (qint64 written = 0; written < static_cast<qint64>(text.size());) {
        const qint64 count = file.write(text.data() + written, static_cast<qint64>(text.size()) - written);
        if (count <= 0)
            fail();
        written += count;
    }
    if (!file.commit())
        fail();
}

} // namespace

GeneratedFile::GeneratedFile(const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
                             const std::filesystem::path& filename)
    : m_baseDir(baseDir), m_subDir(subDir), m_filename(filename) {}

std::shared_ptr<GeneratedFile> GeneratedFile::create(const std::filesystem::path& baseDir,
                                                     const std::filesystem::path& subDir,
                                                     const std::filesystem::path& filename) {
    return std::shared_ptr<GeneratedFile>(new GeneratedFile(baseDir, subDir, filename));
}

GeneratedFile::~GeneratedFile() {
    writeOnRelease();
}

std::filesystem::path GeneratedFile::getRelativePath() const {
    return m_subDir / m_filename;
}

std::filesystem::path GeneratedFile::getFullPath() const {
    return m_baseDir / getRelativePath();
}

std::string GeneratedFile::content() const {
    return GeneratedText::content();
}

std::filesystem::path GeneratedFile::directory() const {
    return m_subDir.empty() ? m_baseDir : m_baseDir / m_subDir;
}

void GeneratedFile::write(bool force) {
    if (m_written || m_discarded) {
        return;
    }
    const std::string text = content();
    if (text.empty() && !force) {
        return;
    }
    const std::filesystem::path dir = directory();
    if (!dir.empty()) {
        ensureDirectory(dir);
    }
    saveText(getFullPath(), text);
    m_written = true;
    clearBuffer();
}

void GeneratedFile::discard() {
    m_discarded = true;
    clearBuffer();
}

void GeneratedFile::writeOnRelease() noexcept {
    try {
        write(false);
    } catch (const std::exception& error) {
        // Dropped, so that the destructors of the base kinds do not write it
        // again without the framing of the released kind.
        discard();
        Log::singleton() << Log::Error << error.what() << '\n';
    }
}

} // namespace orvoutil::gen
