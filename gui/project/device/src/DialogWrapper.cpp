/*
 * Puts a plug-in's widget into a window of its own, below a centred header with the device's icon
 * and name. The constructor builds the layout and fills in the name once. Afterwards the device's
 * signal renews label and title, and the manager's signal shows or hides the window as projects
 * are switched.
 */
#include "tolvane/project/DialogWrapper.h"

#include "tolvane/project/Device.h"
#include "tolvane/project/Manager.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane::project {

namespace {

QWidget* mainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("MainWindow"))
            return widget;
    return nullptr;
}

} // namespace

DialogWrapper::DialogWrapper(Device* device, QWidget* pluginWidget)
    : QWidget(mainWindow(), Qt::Window), m_device(device), m_pluginWidget(pluginWidget),
      m_iconLabel(new QLabel(this)), m_nameLabel(new QLabel(this)) {
    auto* header = new QHBoxLayout;
    header->addStretch();
    header->addWidget(m_iconLabel);
    header->addWidget(m_nameLabel);
    header->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(header);
    layout->addWidget(pluginWidget);

    QFont font = m_nameLabel->font();
    font.setWeight(QFont::Bold);
    font.setPointSize(12);
    m_nameLabel->setFont(font);
    m_iconLabel->setPixmap(device->icon().pixmap(40, 40, QIcon::Normal, QIcon::Off));
    // The slot ignores its argument and reads the name from m_device, so null will do here.
    on_nameChanged(nullptr);

    connect(device, &Device::nameChanged, this, &DialogWrapper::on_nameChanged);
    connect(&Manager::singleton(), &Manager::activeProjectChanged, this,
            &DialogWrapper::on_activeProjectChanged);
}

void DialogWrapper::on_nameChanged(DevicePtr) {
    m_nameLabel->setText(m_device->name());
    setWindowTitle(m_device->name());
}

void DialogWrapper::on_activeProjectChanged(Project* project) {
    // Hiding keeps the plug-in's widget and its contents, so they reappear when the project
    // becomes active again.
    setVisible(project == m_device->project());
}

} // namespace tolvane::project
