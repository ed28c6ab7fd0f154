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
        try {
            std::filesystem::create_directories(dir);
        } catch (const std::filesystem::filesystem_error& error) {
            throw util::ErrorCreatingDirectory(dir, error.what());
        }
    } else if (status.type() != std::filesystem::file_type::directory) {
        throw util::ErrorCreatingDirectory(dir, "item already exists, but is not a directory!");
    }
}

// Writes through a temporary file that replaces the target only when everything
// reached the disk, so a failed write leaves the previous file in place.
void saveText(const std::filesystem::path& path, const std::string& text) {
    QSaveFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::WriteOnly)) {
        throw util::ErrorWritingToFile(path, std::string());
    }
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
        !file.commit()) {
        throw util::ErrorWritingToFile(path, std::string());
    }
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
    if (m_written) {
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

void GeneratedFile::writeOnRelease() noexcept {
    try {
        write(false);
    } catch (const std::exception& error) {
        // The text is dropped so that the destructors of the base kinds do not
        // write it again without the framing of the released kind.
        clearBuffer();
        Log::singleton() << Log::Error << error.what() << '\n';
    }
}

} // namespace orvoutil::gen
