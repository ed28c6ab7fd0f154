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

// Adds a unit variant to a device, with the values its plug-in gave, in the
// plug-in's order: the unit type, the two flags and the two names. The first
// redo that yields descriptors keeps them; later redos put them back.
class AddDeviceDynamicActorVariant : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::AddDeviceDynamicActorVariant)

public:
    AddDeviceDynamicActorVariant(DevicePtr device, const QString& name, const QString& unitType,
                                 bool displayNameFlag, bool allowRename, const QString& actorName,
                                 const QString& displayName);

    void redo() override;
    void undo() override;

private:
    const DevicePtr m_device;
    const QString m_name;
    const QString m_unitType;
    const bool m_displayNameFlag;
    const bool m_allowRename;
    const QString m_actorName;
    const QString m_displayName;
    QList<std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>> m_descriptors;
};

} // namespace tolvane::project::actions
