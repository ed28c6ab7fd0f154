#pragma once

#include "tolvane/project/Pointers.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <xercesc/util/XercesDefs.hpp>

class QUndoCommand;

namespace orvogen::gen::session {
class SerializationIdSession;
}
namespace orvogen::sdf {
class Model;
}
namespace orvogen::sfc {
class Model;
class SFCSimple;
} // namespace orvogen::sfc
namespace tolvane::sfc::model {
class Model;
}
namespace util {
template <class T> class UniqueId;
}
XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace tolvane::project {

class Project;

// How a GUI project makes and wires the controllers of its programs. The
// dataflow and chart editors provide it once for the process
// (`Project::setProgramControllers`), so that the project document depends on
// neither editor.
class ProgramControllers {
public:
    virtual ~ProgramControllers() = default;

    // A subprogram controller with an empty item tree.
    virtual ProgramPtr createSubprogramController(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                                  Project& project) = 0;
    // A subprogram controller whose items are read from the subprogram's
    // layout element of a project file.
    virtual ProgramPtr readSubprogramController(
        const std::shared_ptr<orvogen::sdf::Model>& subprogram, const xercesc::DOMElement& layout,
        Project& project, const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session) = 0;
    // A subprogram controller with an item for every block and edge of the
    // subprogram, laid out afresh: for a subprogram its file holds no layout for.
    virtual ProgramPtr layOutSubprogramAfresh(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                              Project& project) = 0;
    // Connects the project's mode and execution-mode changes to the controller
    // and the controller's global-variable references to the project; the
    // disconnection undoes exactly that.
    virtual void connectSubprogramController(Project& project, Program& controller) = 0;
    virtual void disconnectSubprogramController(Project& project, Program& controller) = 0;
    // Tells the subprogram's blocks that it joined (true) or left the project.
    virtual void notifyBlocks(Program& controller, bool joined) = 0;

    // Appends the subprogram's layout element to `parent` of a project file
    // being written, naming programs and blocks by the session's identifiers.
    // `tab` is -1 when the subprogram has no tab.
    virtual void writeSubprogramLayout(Program& controller, xercesc::DOMElement& parent,
                                       orvogen::gen::session::SerializationIdSession& session,
                                       const QByteArray& windowState, int tab, bool active) = 0;

    virtual ProgramPtr createMainProgramController(const std::shared_ptr<orvogen::sfc::Model>& chart,
                                                   Project& project) = 0;
    // Appends the main program's layout element to `parent`, as
    // writeSubprogramLayout does for a subprogram.
    virtual void writeMainProgramLayout(Program& mainController, xercesc::DOMElement& parent,
                                        orvogen::gen::session::SerializationIdSession& session,
                                        bool active) = 0;
    // Marks a chart step of the main program as running or not.
    virtual void setStepActive(Program& mainController, const std::shared_ptr<orvogen::sfc::SFCSimple>& step,
                               bool active) = 0;
    // The undo command that makes the chart step of the index run the
    // subprogram of that name, under the text; null when the index names no
    // item of the chart, and from a factory whose chart has no steps.
    virtual std::unique_ptr<QUndoCommand>
    createStepSubprogramCommand(Program& mainController, const util::UniqueId<sfc::model::Model>& step,
                                const QString& subprogram, const QString& text);
};

} // namespace tolvane::project
