#pragma once

#include "tolvane/project/TabView.h"

#include <array>
#include <memory>

namespace orvogen::sdf {
class Model;
}
namespace tolvane::sfc::model {
class Model;
}
namespace tolvane::sfc::schematic {
class Model;
class View;
} // namespace tolvane::sfc::schematic

namespace tolvane::project {

// The main-program tab: the chart with the insert tools on its left and the
// project's global variables on its right. The insert actions follow what
// the chart selection permits; the global delete actions act on the chart
// while this is the current tab of the active project, and then follow that
// selection too.
class SFCView : public TabView {
    Q_OBJECT

public:
    SFCView(View* view, const std::shared_ptr<sfc::model::Model>& controller);
    ~SFCView() override;

    const std::shared_ptr<sfc::schematic::Model>& model() const { return m_scene; }
    const QString& name() const { return m_name; }
    sfc::schematic::View* chartView() const { return m_view; }
    // Indexed by the chart scene's insert codes 0 to 6.
    const std::array<QAction*, 7>& insertActions() const { return m_insertActions; }

    void setFocus();
    void disableAll();
    // Gives the global cut, copy and delete actions the states the chart's
    // selection permits; for the current tab only.
    void updateEditActions() const;

    bool isActive() const override;
    void setMagnifierEnabled(bool on) override;
    void zoomIn() override;
    void zoomOut() override;

signals:
    // A subprogram no step runs any more: its tab is to be shown.
    void raiseSDFView(const std::shared_ptr<orvogen::sdf::Model>& subprogram, bool makeCurrent = false);

public slots:
    void on_selectionChanged();
    void on_removeAction_triggered(bool wholeBranch = false);
    void on_removeBranchAction_triggered();
    void on_stepTransitionBefore_triggered();
    void on_stepTransitionAfter_triggered();
    void on_alternativeBranchLeft_triggered();
    void on_alternativeBranchRight_triggered();
    void on_parallelBranchLeft_triggered();
    void on_parallelBranchRight_triggered();
    void on_jumpAfter_triggered();
    void translate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Runs a chart scene operation on the selection, logging a refusal.
    void insert(void (sfc::schematic::Model::*operation)());

    const std::shared_ptr<sfc::model::Model> m_controller;
    std::shared_ptr<sfc::schematic::Model> m_scene;
    sfc::schematic::View* m_view = nullptr;
    QString m_name;
    std::array<QAction*, 7> m_insertActions{};
};

} // namespace tolvane::project
