#pragma once

#include "orvoutil/gen/GeneratedText.h"

#include <filesystem>
#include <memory>
#include <string>

namespace orvoutil::gen {

// Generated text with a place on disk: baseDir / subDir / filename. The file is
// written at most once, by an explicit write or when its last owner releases it.
class GeneratedFile : public GeneratedText {
public:
    static std::shared_ptr<GeneratedFile> create(const std::filesystem::path& baseDir,
                                                 const std::filesystem::path& subDir,
                                                 const std::filesystem::path& filename);
    ~GeneratedFile() override;

    const std::filesystem::path& baseDir() const { return m_baseDir; }
    const std::filesystem::path& subDir() const { return m_subDir; }
    const std::filesystem::path& filename() const { return m_filename; }
    bool isWritten() const { return m_written; }

    std::filesystem::path getRelativePath() const;
    std::filesystem::path getFullPath() const;

    // Creates the missing directories and replaces the file with content(). Does
    // nothing once written or discarded, and nothing for empty content unless
    // forced. Throws
    // util::ErrorCreatingDirectory or util::ErrorWritingToFile; the file then counts
    // as not written.
    virtual void write(bool force);
    // Drops the text not written yet and every later write: for a file
    // whose generation has failed, which releasing it must not write.
    void discard();

protected:
    GeneratedFile(const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
                  const std::filesystem::path& filename);

    std::string content() const override;

    // The write of a file that is released without having been written. Every
    // concrete file kind calls it first in its destructor, so its own framing is
    // written; an error is logged, since nobody can catch it there.
    void writeOnRelease() noexcept;

private:
    std::filesystem::path directory() const;

    std::filesystem::path m_baseDir;
    std::filesystem::path m_subDir;
    std::filesystem::path m_filename;
    bool m_written = false;
    bool m_discarded = false;
};

} // namespace orvoutil::gen
