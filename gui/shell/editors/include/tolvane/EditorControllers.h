/*
 * Declares the editors' implementation of the project's controller interface. Controllers leave as
 * project::ProgramPtr and come back as project::Program&, so callers deal only with the project's
 * types. The class adds no fields: what a call works on arrives as arguments.
 */
#pragma once

#include "tolvane/project/ProgramControllers.h"

namespace tolvane {

// The project's program controllers as the editors make them: a dataflow
// controller per subprogram and a chart controller for the main program. The
// program installs one for every project (Project::setProgramControllers).
class EditorControllers : public project::ProgramControllers {
public:
    // Starts from the subprogram's model alone, while readSubprogramController also takes a stored
    // layout element.
    project::ProgramPtr createSubprogramController(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                                   project::Project& project) override;
    // Throws util::Exception for a layout that does not fit the subprogram.
    project::ProgramPtr readSubprogramController(
        const std::shared_ptr<orvogen::sdf::Model>& subprogram, const xercesc::DOMElement& layout,
        project::Project& project,
        const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session) override;
    // Takes no layout element, so no stored positions are passed in.
    project::ProgramPtr layOutSubprogramAfresh(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                               project::Project& project) override;
    // Counterpart of disconnectSubprogramController, which takes the same pair of project and
    // controller.
    void connectSubprogramController(project::Project& project, project::Program& controller) override;
    void disconnectSubprogramController(project::Project& project, project::Program& controller) override;
    void notifyBlocks(project::Program& controller, bool joined) override;
    // Window state, tab and active flag come from the caller and are not asked of the controller.
    void writeSubprogramLayout(project::Program& controller, xercesc::DOMElement& parent,
                               orvogen::gen::session::SerializationIdSession& session,
                               const QByteArray& windowState, int tab, bool active) override;

    // The main program is built from a chart model, not a dataflow model.
    project::ProgramPtr createMainProgramController(const std::shared_ptr<orvogen::sfc::Model>& chart,
                                                    project::Project& project) override;
    // Unlike its subprogram counterpart it takes no window state or tab.
    void writeMainProgramLayout(project::Program& mainController, xercesc::DOMElement& parent,
                                orvogen::gen::session::SerializationIdSession& session, bool active) override;
    void setStepActive(project::Program& mainController, const std::shared_ptr<orvogen::sfc::SFCSimple>& step,
                       bool active) override;
    // The caller owns the returned command; a QUndoStack takes it over on push and runs its redo.
    std::unique_ptr<QUndoCommand> createStepSubprogramCommand(project::Program& mainController,
                                                              const util::UniqueId<sfc::model::Model>& step,
                                                              const QString& subprogram,
                                                              const QString& text) override;
};

} // namespace tolvane
