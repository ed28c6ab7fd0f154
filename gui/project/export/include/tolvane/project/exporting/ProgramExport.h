#pragma once

#include "tolvane/project/exporting/PageSetup.h"

#include <QCoreApplication>
#include <QString>

class QGraphicsScene;
class QImageWriter;
class QWidget;

namespace tolvane::project {
class Project;
}

namespace tolvane::project::exporting {

class ProjectTabs;

// Prints the drawings of a project: one program's scene to a PDF or
// PostScript file (a name ending in ".ps" makes PostScript), the whole project
// to one such file with a page per program, or one program's scene to an
// image file. Drawings are printed at 110 scene units per inch. The user is
// asked for the page or image settings and told when a program is empty or a
// file could not be written.
class ProgramExport {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::exporting::ProgramExport)

public:
    enum Outcome { Written, Cancelled, EmptyProgram, Failed };

    // The parent of the dialogs and messages.
    explicit ProgramExport(QWidget* parent);
    virtual ~ProgramExport() = default;

    // A null scene counts as empty.
    Outcome programToPdfPs(QGraphicsScene* scene, const QString& fileName);
    // The main program, then the subprograms in the order of their names. The
    // tabs opened for the export are closed again and the current tab and
    // the project's layout flag are kept.
    Outcome projectToPdfPs(Project& project, ProjectTabs& tabs, const QString& fileName);
    Outcome programToImage(QGraphicsScene* scene, const QString& fileName);

protected:
    // The prompts; false when the user cancels.
    virtual bool askPageSetup(bool projectExport, PageSetup& setup);
    virtual bool askImageOptions(QImageWriter& writer);
    virtual void inform(const QString& title, const QString& text);
    virtual void warn(const QString& title, const QString& text);

private:
    Outcome failed(const QString& text);

    QWidget* m_parent;
};

} // namespace tolvane::project::exporting
