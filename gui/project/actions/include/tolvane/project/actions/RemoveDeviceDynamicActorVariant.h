#pragma once

#include "tolvane/project/Pointers.h"
#include "tolvane/project/actions/Action.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <memory>

namespace orvogen::sdf {
class ActorVariantDescriptor;
}

namespace tolvane::project::actions {

// Removes a unit variant of a device; undo puts the removed descriptors back.
class RemoveDeviceDynamicActorVariant : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::RemoveDeviceDynamicActorVariant)

public:
    RemoveDeviceDynamicActorVariant(DevicePtr device, const QString& name);

    void redo() override;
    void undo() override;

private:
    const DevicePtr m_device;
    const QString m_name;
    QList<std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>> m_descriptors;
};

} // namespace tolvane::project::actions
