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
// part after it, written as plain XML (".orvo", ".skn2", or a file that was
// read as plain XML) or as a gzip stream (any other name), and read as what
// its content is, whatever its name. Loads and saves report every failure in
// the log.
class ProjectFile {
public:
    using Tabs = QMap<int, std::shared_ptr<orvogen::sdf::Model>>;

    // The validated document of the file, owned by the caller; null when the
    // file cannot be uncompressed (logged). A file that cannot be read, is no
    // project of this program or does not parse throws util::Exception.
    // `plainXml`, when given, tells whether the file held plain XML.
    static xercesc::DOMDocument* load(const QFileInfo& file, bool* plainXml = nullptr);

    // True when no file has the name but one whose name is not valid UTF-8
    // reads as it: such a file exists, and cannot be opened by that name.
    static bool existsUnderAnInvalidName(const QFileInfo& file);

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
