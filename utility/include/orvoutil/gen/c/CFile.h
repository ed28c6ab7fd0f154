#pragma once

#include "orvoutil/gen/GeneratedFile.h"
#include "orvoutil/gen/c/CIncludeContainer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace orvoutil::gen::c {

// A generated C file: its include lines, an empty line, then the streamed body.
class CFile : public GeneratedFile {
public:
    // Ignored when an equal include is present.
    void addInclude(const std::shared_ptr<CInclude>& include) { m_includes.insert(include); }
    // Adds `include` directly before `anchor` when that is present, else at the end.
    void addInclude(const std::shared_ptr<CInclude>& anchor, const std::shared_ptr<CInclude>& include) {
        m_includes.insertBefore(anchor, include);
    }

    CIncludeContainer::order_iterator getIncludesBegin() const { return m_includes.beginInOrder(); }
    CIncludeContainer::order_iterator getIncludesEnd() const { return m_includes.endInOrder(); }
    unsigned int getNumReferencedIncludeFiles() const { return static_cast<unsigned int>(m_includes.size()); }

    // Writes the framed content once; the include list is emptied once the
    // write has returned.
    void write(bool force) override;

protected:
    // A file that frames an empty body is written even then; one that does not
    // stays unwritten while its body is empty.
    CFile(const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
          const std::filesystem::path& filename, bool frameEmptyBody);

    std::string content() const override;

private:
    CIncludeContainer m_includes;
    bool m_frameEmptyBody;
};

} // namespace orvoutil::gen::c
