#pragma once

#include "tolvane/project/TabView.h"
#include "tolvane/sdf/model/ModelIndex.h"

#include <memory>

namespace tolvane::componentlibrary {
class LibraryWidget;
}
namespace tolvane::sdf::model {
class Model;
}
namespace tolvane::sdf::schematic {
class Model;
class View;
} // namespace tolvane::sdf::schematic

namespace tolvane::project {

class Project;
class SubprogramLibrary;

// The tab of one dataflow subprogram: its schematic with the function-block
// library to the right, and the blocks' floating dialogs as docks. The global
// edit actions reach the schematic only while this is the current tab of the
// active project; the window layout is kept in the controller, so that it is
// saved with the project.
class SDFView : public TabView {
    Q_OBJECT

public:
    SDFView(View* view, const std::shared_ptr<sdf::model::Model>& controller);
    ~SDFView() override;

    const std::shared_ptr<sdf::schematic::Model>& model() const { return m_scene; }
    sdf::schematic::View* schematicView() const { return m_view; }
    componentlibrary::LibraryWidget* library() const { return m_library; }
    QList<QWidget*> dialogs() const;

    void setFocus();
    bool isActive() const override;
    void setMagnifierEnabled(bool on) override;
    void zoomIn() override;
    void zoomOut() override;
    void fit() override;

public slots:
    void on_modelChanged(tolvane::sdf::model::Model* model, tolvane::sdf::model::ModelIndex index,
                         tolvane::sdf::model::DataRole role);
    void on_removeAction_triggered();
    void on_copyAction_triggered();
    void on_cutAction_triggered();
    void on_pasteAction_triggered(bool here = false);
    void on_pasteHereAction_triggered();
    void on_closeAllDialogsAction_triggered();
    void on_activeProjectChanged(tolvane::project::Project* project);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createDialog(const sdf::model::ModelIndex& index);
    void setDialogsVisible(bool visible);
    // Puts the selection on the project clipboard; false when nothing was selected.
    bool copySelection();
    // Whether the user wants the clipboard's blocks pasted here, where some may not fit.
    bool confirmPaste();
    static QString uniqueObjectName();

    const std::shared_ptr<sdf::model::Model> m_controller;
    std::shared_ptr<sdf::schematic::Model> m_scene;
    sdf::schematic::View* m_view = nullptr;
    std::unique_ptr<SubprogramLibrary> m_libraryModel;
    componentlibrary::LibraryWidget* m_library = nullptr;
};

} // namespace tolvane::project
