/*
 * Runs the window in which a device type is composed from loaded ones. The tree of existing types
 * supplies XML ids, the composed tree's model turns them into copies, and the properties pane
 * shows whichever type was clicked last in either tree. Saving takes the first top-level type of
 * the composed tree and hands it to saveDeviceType. The window owns its models and delegates,
 * because Qt views do not take ownership of either, and this dictates the order of teardown.
 */
#include "tolvane/device/designer/DesignerWindow.h"

#include "DesignerTree.h"
#include "tolvane/Helpers.h"
#include "tolvane/device/DeviceTypeFile.h"
#include "tolvane/device/designer/NewDeviceDelegate.h"
#include "tolvane/device/designer/NewDeviceTreeModel.h"
#include "tolvane/device/designer/PropertiesDelegate.h"
#include "tolvane/device/designer/PropertiesTreeModel.h"
#include "tolvane/device/designer/PropertiesTreeView.h"
#include "tolvane/device/designer/TreeModel.h"
#include "util/InQuotes.h"

#include <QDockWidget>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <exception>

namespace tolvane::device::designer {

// Null while no window exists: singleton() sets it and the destructor resets it.
DesignerWindow* DesignerWindow::s_window = nullptr;

namespace {

// Ownership passes down the chain: setWidget makes the dock the parent of the content, and the
// dock itself is a child of the window. Only the given area is allowed, so the user cannot dock
// the pane at another edge.
QDockWidget* dock(QMainWindow* window, const QString& title, Qt::DockWidgetArea area, QWidget* content) {
    auto* widget = new QDockWidget(title, window);
    widget->setAllowedAreas(area);
    widget->setWidget(content);
    window->addDockWidget(area, widget);
    return widget;
}

// Selects the first top-level row without making it the view's current index.
void selectFirstRow(QTreeView* view) {
    const QModelIndex first = view->model()->index(0, 0);
    // An empty model gives an invalid index, and then nothing is selected.
    if (first.isValid())
        view->selectionModel()->select(first, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

// Closing the window deletes it, so callers should ask here again instead of keeping the pointer.
DesignerWindow* DesignerWindow::singleton() {
    if (!s_window)
        s_window = new DesignerWindow;
    return s_window;
}

DesignerWindow::DesignerWindow()
    : m_closeButton(new QPushButton(tr("Close"))), m_addDeviceButton(new QPushButton(tr("Add Device"))),
      m_removeDeviceButton(new QPushButton(tr("Remove Device"))),
      m_saveDeviceButton(new QPushButton(tr("Save Device"))), m_devicesTreeView(new QTreeView),
      m_newDevicesTreeView(new QTreeView),
      m_newDeviceTreeModel(std::make_unique<NewDeviceTreeModel>(nullptr)),
      m_treeModel(std::make_unique<TreeModel>(nullptr)), m_propertiesTreeView(new PropertiesTreeView),
      m_newDeviceDelegate(std::make_unique<NewDeviceDelegate>()),
      m_propertiesDelegate(std::make_unique<PropertiesDelegate>()), m_fileRequest([] {
          // A cancelled dialog returns an empty string, which on_saveDeviceButton_clicked takes as
          // the sign to write nothing.
          return QFileDialog::getSaveFileName(nullptr, tr("Save device as"), QStringLiteral("."),
                                              tr("Velorin devices") + QStringLiteral(" (*.xml)"));
      }) {
    setWindowTitle(tr("Device Designer"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The connections are made by hand. The slots follow Qt's on_object_signal naming, but nothing
    // here calls connectSlotsByName, so without these lines the buttons would do nothing.
    connect(m_closeButton, &QPushButton::clicked, this, &DesignerWindow::close);
    connect(m_addDeviceButton, &QPushButton::clicked, this, &DesignerWindow::on_addDeviceButton_clicked);
    connect(m_removeDeviceButton, &QPushButton::clicked, this,
            &DesignerWindow::on_removeDeviceButton_clicked);
    connect(m_saveDeviceButton, &QPushButton::clicked, this, &DesignerWindow::on_saveDeviceButton_clicked);

    auto* central = new QWidget;
    auto* buttons = new QVBoxLayout(central);
    buttons->addSpacing(30);
    buttons->addWidget(m_addDeviceButton);
    buttons->addWidget(m_removeDeviceButton);
    buttons->addWidget(m_saveDeviceButton);
    buttons->addStretch();
    buttons->addWidget(m_closeButton);
    setCentralWidget(central);

    m_devicesTreeView->setModel(m_treeModel.get());
    m_devicesTreeView->header()->hide();
    dock(this, tr("Existing Devices"), Qt::RightDockWidgetArea, m_devicesTreeView);
    connect(m_devicesTreeView, &QTreeView::clicked, this, &DesignerWindow::on_devicesTreeView_clicked);

    m_newDevicesTreeView->setModel(m_newDeviceTreeModel.get());
    m_newDevicesTreeView->setItemDelegate(m_newDeviceDelegate.get());
    m_newDevicesTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_newDevicesTreeView->header()->hide();
    dock(this, tr("New Device"), Qt::LeftDockWidgetArea, m_newDevicesTreeView);
    connect(m_newDevicesTreeView, &QTreeView::clicked, this, &DesignerWindow::on_newDevicesTreeView_clicked);

    // This has to follow setModel, which gives a view a new selection model. With the first
    // existing type selected, Add Device works before the user has clicked anything in that tree.
    selectFirstRow(m_devicesTreeView);
    selectFirstRow(m_newDevicesTreeView);

    // The pane starts with the first existing type, matching the row selected above.
    m_propertiesTreeModel =
        std::make_unique<PropertiesTreeModel>(m_treeModel->deviceType(m_treeModel->index(0, 0)));
    m_propertiesTreeView->setModel(m_propertiesTreeModel.get());
    m_propertiesTreeView->setItemDelegate(m_propertiesDelegate.get());
    dock(this, tr("Properties"), Qt::BottomDockWidgetArea, m_propertiesTreeView);
}

// The unique_ptr members are destroyed after this body but before the QWidget base class deletes
// child widgets. Left to that, the views would outlive their models and delegates. Deleting a view
// here also takes it out of its dock, so it is not deleted twice.
DesignerWindow::~DesignerWindow() {
    // The views go before the models and delegates they show.
    delete m_devicesTreeView;
    delete m_newDevicesTreeView;
    delete m_propertiesTreeView;
    s_window = nullptr;
}

void DesignerWindow::on_addDeviceButton_clicked() {
    // An invalid target, when the composed tree has no current item, makes the model add a further
    // top-level item instead of a sub-device. The index can be reused for the whole loop because
    // additions are appended and never shift the target's row.
    const QModelIndex target = m_newDevicesTreeView->currentIndex();
    for (const QModelIndex& index : m_devicesTreeView->selectionModel()->selectedIndexes()) {
        const DeviceTypePtr type = m_treeModel->deviceType(index);
        if (!type)
            continue;
        designerNote("You selected device " + util::inQuotes(type->getXmlId().toStdString()));
        // Only the id is passed on. The model looks it up in the registry and clones what it
        // finds, so composing leaves the registered type alone.
        m_newDeviceTreeModel->on_deviceTypeAdded(type->getXmlId(), target);
    }
}

// The selection is copied into persistent indexes first, since removing a row changes the
// selection and shifts the rows after it. An index whose item has already gone with its parent
// turns invalid, and the model skips it with a note.
void DesignerWindow::on_removeDeviceButton_clicked() {
    QList<QPersistentModelIndex> selected;
    for (const QModelIndex& index : m_newDevicesTreeView->selectionModel()->selectedIndexes())
        selected << index;
    for (const QPersistentModelIndex& index : selected)
        m_newDeviceTreeModel->on_deviceTypeRemoved(index);
}

void DesignerWindow::on_saveDeviceButton_clicked() {
    const QString file = m_fileRequest();
    if (file.isEmpty())
        return;
    // Only the first top-level item is saved; types added beside it at the top level do not reach
    // the file.
    const DeviceTypePtr type = m_newDeviceTreeModel->deviceType(m_newDeviceTreeModel->index(0, 0));
    designerNote("DeviceType " + type->getXmlId().toStdString());
    try {
        saveDeviceType(type, toPath(file));
        designerNote("DeviceType saved to file " + util::inQuotes(file.toStdString()));
    } catch (const std::exception& failure) {
        // A failed write is logged and goes no further, so the window and the composed type remain
        // for another try.
        orvoutil::Log::singleton() << orvoutil::Log::Error << "Error writing to file "
                                   << util::inQuotes(file.toStdString()) << ": " << failure.what() << '\n';
    }
}

void DesignerWindow::on_devicesTreeView_clicked(const QModelIndex& index) {
    designerNote("HEY, you clicked on the devices tree view!!");
    m_propertiesTreeModel->setDeviceType(m_treeModel->deviceType(index));
}

// The pane gets the very object the item holds, not a further copy.
void DesignerWindow::on_newDevicesTreeView_clicked(const QModelIndex& index) {
    designerNote("HUHA, you clicked on the new devices tree view!!");
    m_propertiesTreeModel->setDeviceType(m_newDeviceTreeModel->deviceType(index));
}

} // namespace tolvane::device::designer
