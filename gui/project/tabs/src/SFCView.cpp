/*
 * Shows the main program's chart between insert tools and global variables, and keeps its actions
 * in step with the selection. The scene decides: each selection change, or change of the project's
 * mode, asks it for the permitted actions, from which the seven insert actions and, for the
 * current tab, the global delete action are set. Insert slots hand a scene operation to insert,
 * deletes go through on_removeAction_triggered, and both run inside runEdit. A delete also asks
 * for the tabs of subprograms left without a step.
 */
#include "tolvane/project/SFCView.h"

#include "orvogen/model/Project.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/SFCSimple.h"
#include "tolvane/Actions.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/SFCToolBar.h"
#include "tolvane/sfc/model/Model.h"
#include "tolvane/sfc/model/ModelItem.h"
#include "tolvane/sfc/schematic/Model.h"
#include "tolvane/sfc/schematic/View.h"
#include "tolvane/variablemanager/MainView.h"
#include "zeb/qt/translation/Manager.h"

#include <QAction>
#include <QSplitter>

namespace tolvane::project {

namespace {

using Scene = sfc::schematic::Model;

// The icon is the stem of a resource file name, and the slot is what the action triggers. A tool's
// place in the table below is also its scene code and its index in m_insertActions, so entries
// cannot be reordered alone.
struct SfcInsertTool {
    const char* icon;
    void (SFCView::*slot)();
};

// In the order of the chart scene's insert codes.
const std::array<SfcInsertTool, 7> sfcInsertTools{{
    {"step_transition_before", &SFCView::on_stepTransitionBefore_triggered},
    {"step_transition_after", &SFCView::on_stepTransitionAfter_triggered},
    {"alternativebranch_left", &SFCView::on_alternativeBranchLeft_triggered},
    {"alternativebranch_right", &SFCView::on_alternativeBranchRight_triggered},
    {"parallelbranch_left", &SFCView::on_parallelBranchLeft_triggered},
    {"parallelbranch_right", &SFCView::on_parallelBranchRight_triggered},
    {"jump_after", &SFCView::on_jumpAfter_triggered},
}};

} // namespace

SFCView::SFCView(View* view, const std::shared_ptr<sfc::model::Model>& controller)
    : TabView(view), m_controller(controller), m_name(tr("Unnamed")) {
    for (std::size_t position = 0; position < sfcInsertTools.size(); ++position) {
        const SfcInsertTool& tool = sfcInsertTools[position];
        auto* action =
            new QAction(QIcon(QStringLiteral(":/tolvane_lib/icons/%1.png").arg(tool.icon)), QString(), this);
        action->setEnabled(false);
        m_insertActions[position] = action;
    }
    // The tool bar reads m_insertActions in its constructor, so the loop above must have filled
    // the array first.
    addToolBar(Qt::LeftToolBarArea, new SFCToolBar(*this));

    auto* splitter = new QSplitter(Qt::Horizontal);
    setCentralWidget(splitter);
    m_scene = Scene::create(m_controller);
    connect(m_scene.get(), &Scene::selectionChanged, this, &SFCView::on_selectionChanged);
    m_view = new sfc::schematic::View(m_scene);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(5);
    m_view->setSizePolicy(policy);
    splitter->addWidget(m_view);
    splitter->addWidget(new variablemanager::MainView(*m_controller->project(), this));

    Actions& actions = Actions::singleton();
    // A lambda, so that the action's checked flag never reaches wholeBranch.
    connect(&actions.removeAction, &QAction::triggered, this, [this] { on_removeAction_triggered(false); });
    // This slot takes no argument, so Qt drops the checked flag and no lambda is needed.
    connect(&actions.removeBranchAction, &QAction::triggered, this,
            &SFCView::on_removeBranchAction_triggered);
    // A run refuses every edit the selection would otherwise permit.
    connect(m_controller->project(), &Project::modeChanged, this, &SFCView::on_selectionChanged);
    for (std::size_t position = 0; position < sfcInsertTools.size(); ++position)
        connect(m_insertActions[position], &QAction::triggered, this, sfcInsertTools[position].slot);
    setMagnifierEnabled(actions.magnifier.isChecked());

    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &SFCView::translate);
    // The actions were created with empty texts; this first call names them.
    translate();
}

SFCView::~SFCView() {
    // The view goes before the tab does, so that nothing the scene does on
    // its way out reaches a half-destroyed tab.
    m_scene->disconnect(this);
    m_view->setScene(nullptr);
    delete m_view;
}

void SFCView::setFocus() {
    m_scene->setFocus(Qt::OtherFocusReason);
}

void SFCView::disableAll() {
    for (QAction* action : m_insertActions)
        action->setEnabled(false);
}

bool SFCView::isActive() const {
    return isCurrentTabOf(m_controller->project());
}

void SFCView::setMagnifierEnabled(bool on) {
    showMagnifierCursor(*m_view, on);
}

void SFCView::zoomIn() {
    m_view->zoomIn();
}

void SFCView::zoomOut() {
    m_view->zoomOut();
}

// Starts from all off, so an action no longer permitted goes out without being listed: with codes
// 1 and 6 permitted, just those two insert actions end up enabled.
void SFCView::on_selectionChanged() {
    disableAll();
    for (const Scene::EditAction code : m_scene->permittedActions()) {
        // The list may also hold codes with no insert action, such as Remove; the bounds test
        // keeps them from indexing past the array.
        if (code >= 0 && static_cast<std::size_t>(code) < m_insertActions.size())
            m_insertActions[code]->setEnabled(true);
    }
    // The global edit actions belong to whichever tab is current.
    if (isActive())
        updateEditActions();
}

void SFCView::updateEditActions() const {
    Actions& actions = Actions::singleton();
    // A chart has nothing to put on the clipboard, nor a place to paste it.
    actions.cutAction.setEnabled(false);
    actions.copyGlobalAction.setEnabled(false);
    actions.setPasteEnabled(false);
    actions.removeAction.setEnabled(m_scene->permittedActions().contains(Scene::Remove));
}

// Takes note of the subprograms before the removal, because the steps that lead to them are gone
// afterwards, and the shared pointers keep them alive for the check that follows. If the removal
// throws a util::Exception, runEdit logs it and no tab is raised.
void SFCView::on_removeAction_triggered(bool wholeBranch) {
    if (!isActive())
        return;
    runEdit(wholeBranch ? tr("Delete whole branch") : tr("Delete"), [this, wholeBranch] {
        // The subprograms of the steps going; each may lose its last step.
        std::vector<std::shared_ptr<orvogen::sdf::Model>> subprograms;
        QList<sfc::model::ModelIndex> steps;
        // False leaves the list of subprograms empty, but the removal below is still tried.
        if (m_scene->collectItemsToRemove(steps, wholeBranch)) {
            for (const sfc::model::ModelIndex index : steps) {
                const auto item = m_controller->item(index);
                const auto* step =
                    item ? dynamic_cast<orvogen::sfc::SFCSimple*>(item->orvogenItem().get()) : nullptr;
                const auto subprogram = step ? step->getSDFModel() : nullptr;
                // Steps may share a subprogram; one entry for each subprogram keeps the signal
                // from going out twice.
                if (subprogram &&
                    std::find(subprograms.begin(), subprograms.end(), subprogram) == subprograms.end())
                    subprograms.push_back(subprogram);
            }
        }
        m_scene->removeSelectedItems(wholeBranch);
        const auto core = m_controller->project()->orvogenProject();
        for (const auto& subprogram : subprograms) {
            // Counted in the core project after the removal: of two steps running one subprogram,
            // deleting one leaves a user and raises nothing, while deleting both raises its tab
            // once, without making it current.
            if (core->getSFCSimples(subprogram).empty())
                emit raiseSDFView(subprogram, false);
        }
    });
}

void SFCView::on_removeBranchAction_triggered() {
    on_removeAction_triggered(true);
}

void SFCView::on_stepTransitionBefore_triggered() {
    insert(&Scene::insertStepTransitionBefore);
}

void SFCView::on_stepTransitionAfter_triggered() {
    insert(&Scene::insertStepTransitionAfter);
}

void SFCView::on_alternativeBranchLeft_triggered() {
    insert(&Scene::insertAlternativeBranchLeft);
}

void SFCView::on_alternativeBranchRight_triggered() {
    insert(&Scene::insertAlternativeBranchRight);
}

void SFCView::on_parallelBranchLeft_triggered() {
    insert(&Scene::insertParallelBranchLeft);
}

void SFCView::on_parallelBranchRight_triggered() {
    insert(&Scene::insertParallelBranchRight);
}

void SFCView::on_jumpAfter_triggered() {
    insert(&Scene::insertJumpAfter);
}

// The seven insert slots meet here, so a refusal is logged in one place. The raw pointer is needed
// because a shared pointer has no operator for calling through a member pointer.
void SFCView::insert(void (Scene::*operation)()) {
    runEdit(tr("Insert"), [this, operation] { (m_scene.get()->*operation)(); });
}

void SFCView::translate() {
    const std::array<QString, 7> texts{
        tr("Insert step/transition (before)."),    tr("Insert step/transition (after)."),
        tr("Insert alternative branch (left)."),   tr("Insert alternative branch (right)."),
        tr("Insert parallel branch (left)."),      tr("Insert parallel branch (right)."),
        tr("Insert jump (at the end of branch)."),
    };
    // The texts stand in the order of the insert codes, like the table of tools, and both arrays
    // must stay equally long.
    for (std::size_t position = 0; position < texts.size(); ++position)
        m_insertActions[position]->setText(texts[position]);
}

void SFCView::showEvent(QShowEvent* event) {
    // Fitting belongs to the subprograms' schematic views.
    Actions::singleton().fit.setEnabled(false);
    TabView::showEvent(event);
}

} // namespace tolvane::project
