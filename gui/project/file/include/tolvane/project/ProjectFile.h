#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <memory>
#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

namespace orvogen::sdf {
class Model;
}

namespace tolvane::project {

class Project;

// The project file: the core part of a project with the editor's layout
// part after it, as plain XML (".orvo", ".skn2") or as a gzip stream (any
// other name). Loads and saves report every failure in the log.
class ProjectFile {
public:
    using Tabs = QMap<int, std::shared_ptr<orvogen::sdf::Model>>;

    // The validated document of the file, owned by the caller; null when the
    // file is not a project file of ours (nothing logged) or cannot be
    // uncompressed (logged). Parse errors throw util::Exception.
    static xercesc::DOMDocument* load(const QFileInfo& file);

    // Fills a new, empty project from the file, with its former tabs (tab
    // index to subprogram) and active tab (0 the main program, -1 none) when
    // asked for. False when the file was not read; the project is then to be
    // discarded.
    static bool createExistingProject(Project& project, const QFileInfo& file, Tabs* tabs, int* activeTab);

    // Writes the namespace declarations, the core part and the layout part
    // into the document's root.
    static void generateDOMTree(const Project& project, xercesc::DOMDocument& document);

    // Writes the whole file or nothing: a failed save leaves the file that was
    // there and the project's file and modification state as they were.
    static bool saveAs(Project& project, const QFileInfo& file);
    static bool save(Project& project);
    // The document as UTF-8 bytes; empty on failure.
    static QByteArray saveToMem(const Project& project);
};

} // namespace tolvane::project
