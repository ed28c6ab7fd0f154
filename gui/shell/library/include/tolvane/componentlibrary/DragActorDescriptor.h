#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace tolvane::componentlibrary {

// What a block dragged from a library carries: the handle of the dataflow
// controller whose library it came from (the drop side accepts only its
// own), the block type and the unit variant. Twelve bytes, three big-endian
// 32-bit integers in this order.
struct DragActorDescriptor {
    static const QString mimeType;

    qint32 controller = 0;
    qint32 actorTypeId = 0;
    qint32 actorVariantId = 0;

    QByteArray toByteArray() const;
    // Empty unless the data is exactly one descriptor: a drag may come from
    // another program.
    static std::optional<DragActorDescriptor> fromByteArray(const QByteArray& data);

    friend bool operator==(const DragActorDescriptor&, const DragActorDescriptor&) = default;
};

// A new handle for a dataflow controller, distinct from every other handle
// this process gave out (an address would not fit into 32 bits).
qint32 newControllerHandle();

} // namespace tolvane::componentlibrary
