#pragma once

#include "tolvane/device/DeviceTypePtr.h"

#include <QMenu>

namespace tolvane::componentlibrary {

class Buttons;

// The menu of the Add button: the board's type, and the types of the hidden
// modules of the device instance the buttons act on. Every action carries
// its device type's id as data.
class AddMenu : public QMenu {
    Q_OBJECT

public:
    explicit AddMenu(Buttons* buttons);

public slots:
    void on_aboutToShow();
    void on_deviceTypeAdded(tolvane::device::DeviceTypePtr type);
    void on_deviceTypeRemoved(tolvane::device::DeviceTypePtr type);

private:
    // Nothing for a type without a translated name.
    void addDeviceTypeAction(const orvogen::device::model::DeviceType& type);

    Buttons* m_buttons;
};

} // namespace tolvane::componentlibrary
