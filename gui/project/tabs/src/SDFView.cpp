/*
 * Shows a dataflow subprogram as a schematic beside its block library and turns the global edit
 * actions into calls on the controller and the scene. Those actions are shared by the open tabs,
 * so delete, copy, cut and paste first ask isActive and then run inside runEdit. Block dialogs are
 * dock widgets parented to the tab: the model's DialogVisible data makes createDialog open them,
 * and they appear and vanish with the tab through its show and hide events. The dock layout goes
 * back to the controller on each hide and is restored by the constructor.
 */
#include "tolvane/project/SDFView.h"

#include "SubprogramLibrary.h"
#include "tolvane/Actions.h"
#include "tolvane/componentlibrary/LibraryWidget.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/View.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/schematic/LineItem.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sdf/schematic/ModelItem.h"
#include "tolvane/sdf/schematic/View.h"
#include "tolvane/sdf/unitdialog/UnitDialog.h"

#include <QGraphicsItem>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSplitter>

namespace tolvane::project {

namespace {

namespace sdfRoles = sdf::model;
using SdfIndex = sdf::model::ModelIndex;
using SdfScene = sdf::schematic::Model;

bool isDataflowItemType(int type) {
    return type == sdfRoles::BlockItem || type == sdfRoles::LineItemType || type == sdfRoles::TextItemType;
}

} // namespace

SDFView::SDFView(View* view, const std::shared_ptr<sdf::model::Model>& controller)
    : TabView(view), m_controller(controller) {
    auto* splitter = new QSplitter(Qt::Horizontal);
    setCentralWidget(splitter);
    // The order matters: the library model takes the scene's handle and the pane takes the library
    // model, so each has to exist before the next is built.
    m_scene = SdfScene::create(m_controller);
    m_libraryModel = std::make_unique<SubprogramLibrary>(*m_controller, m_scene->libraryHandle());
    m_library = new componentlibrary::LibraryWidget(this, m_libraryModel->model(), m_controller->project());
    m_view = new sdf::schematic::View(m_scene.get(), nullptr);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(5);
    m_view->setSizePolicy(policy);
    splitter->addWidget(m_view);

    // Dialogs open when the project was saved open again.
    const auto indexes =
        m_controller->data(SdfIndex(), sdfRoles::ItemIndices).value<sdf::model::ModelIndexList>();
    for (const SdfIndex& index : indexes) {
        if (m_controller->data(index, sdfRoles::Type).toInt() == sdfRoles::BlockItem &&
            m_controller->data(index, sdfRoles::DialogVisible).toBool())
            createDialog(index);
    }
    connect(m_controller.get(), &sdf::model::Model::modelChanged, this, &SDFView::on_modelChanged);
    splitter->addWidget(m_library);

    Actions& actions = Actions::singleton();
    connect(&actions.removeAction, &QAction::triggered, this, &SDFView::on_removeAction_triggered);
    connect(&actions.copyAction, &QAction::triggered, this, &SDFView::on_copyAction_triggered);
    connect(&actions.cutAction, &QAction::triggered, this, &SDFView::on_cutAction_triggered);
    // A lambda, so that the action's checked flag never reaches `here`.
    connect(&actions.pasteAction, &QAction::triggered, this, [this] { on_pasteAction_triggered(false); });
    connect(&actions.pasteHereAction, &QAction::triggered, this, &SDFView::on_pasteHereAction_triggered);
    connect(&actions.closeAllDialogsAction, &QAction::triggered, this,
            &SDFView::on_closeAllDialogsAction_triggered);
    connect(&Manager::singleton(), &Manager::activeProjectChanged, this, &SDFView::on_activeProjectChanged);

    if (!m_controller->project()->clipboardCanPaste())
        actions.setPasteEnabled(false);

    // Qt matches saved docks by object name, so the reopened dialogs must be in place before this
    // call. The version 0 has to equal the one hideEvent saves with, or Qt rejects the state.
    restoreState(m_controller->viewLayout(), 0);
    setMagnifierEnabled(actions.magnifier.isChecked());
}

SDFView::~SDFView() {
    // The view goes before the tab does, so that nothing the scene does on
    // its way out reaches a half-destroyed tab.
    m_view->setScene(nullptr);
    delete m_view;
}

QList<QWidget*> SDFView::dialogs() const {
    QList<QWidget*> widgets;
    for (auto* dialog : findChildren<sdf::unitdialog::UnitDialog*>(Qt::FindDirectChildrenOnly))
        widgets.append(dialog);
    return widgets;
}

void SDFView::setFocus() {
    m_scene->setFocus(Qt::OtherFocusReason);
}

bool SDFView::isActive() const {
    return isCurrentTabOf(m_controller->project());
}

void SDFView::setMagnifierEnabled(bool on) {
    showMagnifierCursor(*m_view, on);
}

void SDFView::zoomIn() {
    m_view->zoomIn();
}

void SDFView::zoomOut() {
    m_view->zoomOut();
}

void SDFView::fit() {
    m_view->fit();
}

void SDFView::on_modelChanged(sdf::model::Model*, SdfIndex index, sdf::model::DataRole role) {
    if (role == sdfRoles::DialogVisible && m_controller->data(index, sdfRoles::DialogVisible).toBool())
        createDialog(index);
}

void SDFView::on_removeAction_triggered() {
    if (!isActive())
        return;
    runEdit(tr("Delete"), [this] { m_scene->removeSelection(); });
}

void SDFView::on_copyAction_triggered() {
    if (!isActive())
        return;
    runEdit(tr("Copy"), [this] {
        copySelection();
        Actions::singleton().setPasteEnabled(m_controller->project()->clipboardCanPaste());
    });
}

void SDFView::on_cutAction_triggered() {
    if (!isActive())
        return;
    runEdit(tr("Cut"), [this] {
        // Removal waits for a completed copy: with nothing copyable selected the scene stays as it
        // is, and an exception from the copy leaves the lambda before anything is deleted.
        const bool copied = copySelection();
        Actions::singleton().setPasteEnabled(m_controller->project()->clipboardCanPaste());
        if (copied)
            m_scene->removeSelection();
    });
}

// Sorts the selection into blocks, nets and texts and hands them to the controller; returns false,
// without calling copy, when all three are empty. Scene items that are no ModelItem are skipped.
bool SDFView::copySelection() {
    QSet<SdfIndex> blocks, nets, texts;
    for (QGraphicsItem* selected : m_scene->selectedItems()) {
        const auto* item = dynamic_cast<const sdf::schematic::ModelItem*>(selected);
        if (!item)
            continue;
        switch (m_controller->data(item->index(), sdfRoles::Type).toInt()) {
        case sdfRoles::BlockItem:
            blocks.insert(item->index());
            break;
        case sdfRoles::LineItemType:
            // A line stands for its whole net, and the set keeps one entry for it: three selected
            // lines of one net give one net to copy.
            nets.insert(m_controller->data(item->index(), sdfRoles::LineNet).value<SdfIndex>());
            break;
        case sdfRoles::TextItemType:
            texts.insert(item->index());
            break;
        default:
            break;
        }
    }
    if (blocks.isEmpty() && nets.isEmpty() && texts.isEmpty())
        return false;
    m_controller->copy(blocks, nets, texts);
    return true;
}

bool SDFView::confirmPaste() {
    Clipboard::Items blocks, nets, texts;
    Clipboard::Rates rates;
    m_controller->project()->getClipboard(&blocks, &nets, &rates, &texts);
    const int count = static_cast<int>(blocks.size());
    // Each named with why it cannot go here.
    const QStringList refused = m_controller->notInsertable();
    const QString which = refused.join(u'\n');
    // With 3 blocks on the clipboard, 3 refusals end the paste with a notice, 1 refusal asks the
    // user and goes on only after OK, and none goes on without asking. An empty refusal list is
    // excluded first, since a clipboard without blocks gives 0 >= 0.
    if (!refused.isEmpty() && refused.size() >= count) {
        QMessageBox::information(this, tr("Paste"), tr("The function blocks cannot be inserted:\n%1").arg(which),
                                 QMessageBox::Ok);
        return false;
    }
    if (!refused.isEmpty())
        return QMessageBox::question(this, tr("Paste"),
                                     tr("%1 of %2 function blocks cannot be inserted:\n%3\nDo you want to continue?")
                                         .arg(QString::number(refused.size()), QString::number(count), which),
                                     QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    return true;
}

void SDFView::on_pasteAction_triggered(bool here) {
    if (!isActive())
        return;
    runEdit(tr("Paste"), [this, here] {
        if (!confirmPaste())
            return;
        // Cleared only after the user has agreed, so a cancelled paste keeps the old selection,
        // and a completed one does not mix it with the pasted items.
        m_scene->clearSelection();
        const sdf::model::ModelIndexList pasted =
            here ? m_controller->pasteAt(m_scene->clickPos()) : m_controller->paste();
        for (const SdfIndex& index : pasted) {
            auto* item = dynamic_cast<QGraphicsItem*>(m_scene->item(index));
            if (!item)
                continue;
            item->clearFocus();
            if (isDataflowItemType(m_controller->data(index, sdfRoles::Type).toInt()))
                item->setSelected(true);
        }
    });
}

void SDFView::on_pasteHereAction_triggered() {
    on_pasteAction_triggered(true);
}

// There is no isActive test here: each dataflow tab closes its own dialogs, so one trigger reaches
// the dialogs of hidden tabs too.
void SDFView::on_closeAllDialogsAction_triggered() {
    for (QWidget* dialog : dialogs())
        dialog->close();
}

// Runs in each dataflow tab when the active project changes. Hiding a shown tab reaches hideEvent,
// which saves the layout and hides the floating dialogs too.
void SDFView::on_activeProjectChanged(Project* project) {
    setVisible(project == m_controller->project());
}

void SDFView::createDialog(const SdfIndex& index) {
    QString name = m_controller->data(index, sdfRoles::DialogObjectName).toString();
    if (name.isEmpty())
        name = uniqueObjectName();
    // A dialog that exists under the stored name is used again, so a repeated DialogVisible change
    // does not make a second one for the block.
    auto* dialog = findChild<sdf::unitdialog::UnitDialog*>(name, Qt::FindDirectChildrenOnly);
    if (!dialog)
        dialog = new sdf::unitdialog::UnitDialog(name, m_scene, index, this);
    dialog->setAllowedAreas(Qt::NoDockWidgetArea);
    addDockWidget(Qt::BottomDockWidgetArea, dialog);
    dialog->setFloating(true);
    // A dock made a window of its own stays hidden until shown; a hidden tab
    // shows its dialogs when it is shown itself.
    dialog->setVisible(isVisible());
    const QPointF topLeft = m_scene->data(index, sdfRoles::Position).toPointF();
    dialog->move(mapToGlobal(m_view->mapFromScene(topLeft)));
    m_controller->project()->setLayoutModified(true);
}

// Floating docks are windows of their own, which Qt does not hide along with the parent widget;
// docked ones follow the tab by themselves.
void SDFView::setDialogsVisible(bool visible) {
    for (auto* dialog : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (dialog->isFloating())
            dialog->setVisible(visible);
}

// Joins eight random 32-bit numbers in hexadecimal, up to 64 digits; leading zeros are dropped, so
// 31 adds just 1f. Uniqueness rests on chance, not on a look at the names in use.
QString SDFView::uniqueObjectName() {
    QString name;
    for (int part = 0; part < 8; ++part)
        name += QString::number(QRandomGenerator::global()->generate(), 16);
    return name;
}

void SDFView::showEvent(QShowEvent* event) {
    setDialogsVisible(true);
    TabView::showEvent(event);
}

void SDFView::hideEvent(QHideEvent* event) {
    // Saved before the dialogs are hidden, because the state records each dock's visibility and
    // would otherwise note them as closed.
    m_controller->setViewLayout(saveState(0));
    setDialogsVisible(false);
    TabView::hideEvent(event);
}

} // namespace tolvane::project
