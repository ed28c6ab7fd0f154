#include "tolvane/componentlibrary/TreeView.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "tolvane/HelpSystem.h"
#include "tolvane/componentlibrary/Library.h"
#include "tolvane/componentlibrary/LibraryItems.h"
#include "tolvane/project/Device.h"
#include "tolvane/project/Project.h"

#include <QAbstractProxyModel>
#include <QDrag>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace tolvane::componentlibrary {

namespace {

const std::string dialogWidget = "dialog";

// The library under the view's model and the entry's index in it.
std::pair<const Library*, QModelIndex> libraryEntry(const QAbstractItemModel* model,
                                                    const QModelIndex& index) {
    if (const auto* library = qobject_cast<const Library*>(model))
        return {library, index};
    if (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model))
        return {qobject_cast<const Library*>(proxy->sourceModel()), proxy->mapToSource(index)};
    return {nullptr, QModelIndex()};
}

bool isEntryOfKind(const QModelIndex& index, Item::ItemType kind) {
    return index.data(ItemTypeRole).toInt() == kind;
}

} // namespace

TreeView::TreeView(QWidget* parent, project::Project* project) : QTreeView(parent), m_project(project) {
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDropIndicatorShown(false);
}

void TreeView::on_filterTermChanged(const QString& term) {
    if (term.isEmpty()) {
        collapseAll();
        expandToDepth(0);
    } else {
        expandAll();
    }
}

project::Device* TreeView::emitClicked(const QModelIndex& index, bool* isDeviceRow) {
    const auto [library, entry] = libraryEntry(model(), index);
    if (!library || !entry.isValid())
        return nullptr;
    bool deviceRow = false;
    orvogen::device::model::DeviceInstance* instance = library->deviceForIndex(entry, &deviceRow);
    const project::DevicePtr device = instance ? m_project->findDevice(instance->getPtr()) : nullptr;
    if (isDeviceRow)
        *isDeviceRow = deviceRow;
    emit deviceClicked(deviceRow ? device.get() : nullptr);
    emit deviceInstanceClicked(library->deviceInstanceForIndex(entry));
    return device.get();
}

void TreeView::mousePressEvent(QMouseEvent* event) {
    QTreeView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    bool isDeviceRow = false;
    m_currentDevice = emitClicked(index, &isDeviceRow);
    if (event->button() == Qt::RightButton)
        showContextMenu(index, isDeviceRow, event->globalPosition().toPoint());
}

void TreeView::showContextMenu(const QModelIndex& index, bool isDeviceRow, const QPoint& globalPosition) {
    const QModelIndex entry = index.siblingAtColumn(0);
    QString topic = entry.data(TypeIdRole).toString();
    if (isEntryOfKind(entry, Item::ActorVariantKind))
        topic += QLatin1Char('|') + entry.data(VariantNameRole).toString();

    QMenu menu(this);
    if (m_currentDevice && isDeviceRow) {
        QAction* properties = menu.addAction(QIcon(QStringLiteral(":/tolvane_lib/icons/properties16.png")),
                                             tr("&Properties..."));
        connect(properties, &QAction::triggered, this, &TreeView::on_propertiesAction_triggered);
    }
    const QList<QAction*> deviceActions =
        m_currentDevice ? m_currentDevice->libraryActions(entry.data(VariantNameRole).toString(),
                                                          entry.data(TypeIdRole).toString(),
                                                          isEntryOfKind(entry, Item::DeviceKind))
                        : QList<QAction*>();
    menu.addAction(HelpSystem::singleton().helpAction(topic));
    if (!deviceActions.isEmpty()) {
        if (!menu.isEmpty())
            menu.addSeparator();
        menu.addActions(deviceActions);
    }
    menu.exec(globalPosition);
}

bool TreeView::showDialog(project::Device& device) {
    QWidget* dialog = device.widget(dialogWidget, true);
    if (!dialog)
        return false;
    dialog->show();
    return true;
}

void TreeView::on_propertiesAction_triggered() {
    if (m_currentDevice)
        showDialog(*m_currentDevice);
}

// A device's row opens its dialog instead of folding.
void TreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    bool isDeviceRow = false;
    project::Device* device = emitClicked(indexAt(event->position().toPoint()), &isDeviceRow);
    if (device && isDeviceRow && showDialog(*device))
        return;
    QTreeView::mouseDoubleClickEvent(event);
}

// Moving through the tree with the keys updates the buttons.
void TreeView::keyPressEvent(QKeyEvent* event) {
    QTreeView::keyPressEvent(event);
    emitClicked(currentIndex());
}

void TreeView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QTreeView::rowsInserted(parent, start, end);
    for (int row = start; row <= end; ++row) {
        const QModelIndex entry = model()->index(row, 0, parent);
        if (isEntryOfKind(entry, Item::DeviceKind))
            expand(entry);
    }
}

QMimeData* TreeView::dragData() const {
    const QModelIndexList selected = selectedIndexes();
    return selected.isEmpty() ? nullptr : model()->mimeData(selected);
}

void TreeView::startDrag(Qt::DropActions supportedActions) {
    QMimeData* data = dragData();
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(supportedActions);
}

} // namespace tolvane::componentlibrary
