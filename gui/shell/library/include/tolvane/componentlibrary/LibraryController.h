#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

namespace orvogen::device::model {
class DeviceInstance;
}
namespace orvogen::sdf {
class Model;
}

namespace tolvane::componentlibrary {

// What a function-block library needs of the dataflow controller it belongs
// to. The controller also tells the library of its project's devices (add,
// remove, reload) and of their changes.
class LibraryController {
public:
    virtual ~LibraryController() = default;

    // The handle the library's drags carry, from newControllerHandle.
    virtual qint32 libraryHandle() const = 0;
    // The core subprogram the controller edits: its variants are listed.
    virtual std::shared_ptr<orvogen::sdf::Model> subprogram() const = 0;
    // While a debugging run is active nothing may be dragged.
    virtual bool isDebugging() const = 0;
    // The name the project shows for one of its devices.
    virtual QString deviceName(const orvogen::device::model::DeviceInstance& device) const = 0;
};

} // namespace tolvane::componentlibrary
