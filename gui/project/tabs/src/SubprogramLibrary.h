#pragma once

#include "tolvane/componentlibrary/ItemProxy.h"
#include "tolvane/componentlibrary/Library.h"
#include "tolvane/componentlibrary/LibraryController.h"
#include "tolvane/sdf/model/ModelIndex.h"

#include <QObject>
#include <memory>
#include <set>

namespace tolvane::sdf::model {
class Model;
}

namespace tolvane::project {

class Device;
class Project;

// The block library of one dataflow tab: the variants of the tab's
// subprogram on the project's devices, kept in step with the devices and
// with the blocks placed in the subprogram, and the filtering proxy the pane
// shows. Drags carry the handle of the tab's schematic, so that only that
// schematic takes them.
class SubprogramLibrary : public componentlibrary::LibraryController {
public:
    SubprogramLibrary(const sdf::model::Model& controller, qint32 handle);

    QAbstractItemModel* model() { return &m_proxy; }

    qint32 libraryHandle() const override { return m_handle; }
    std::shared_ptr<orvogen::sdf::Model> subprogram() const override;
    bool isDebugging() const override;
    QString deviceName(const orvogen::device::model::DeviceInstance& device) const override;

private:
    void followDevice(Device& device);
    void countBlocks(const sdf::model::ModelIndex& index, sdf::model::DataRole role);

    const sdf::model::Model& m_controller;
    Project& m_project;
    const qint32 m_handle;
    componentlibrary::Library m_library;
    componentlibrary::ItemProxy m_proxy;
    // The variants whose blocks came or went since the library last counted.
    std::set<componentlibrary::Library::ActorVariantId> m_uncounted;
    // Ends the device connections with the library.
    QObject m_connections;
};

} // namespace tolvane::project
