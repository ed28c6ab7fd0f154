/*
 * Packs the three numbers that identify a dragged function block into a byte array for the
 * clipboard format and reads them back. It also hands out process-wide controller handles.
 */
#include "tolvane/componentlibrary/DragActorDescriptor.h"

#include <QDataStream>
#include <QIODevice>
#include <atomic>

namespace tolvane::componentlibrary {

namespace {

constexpr qsizetype dragActorDescriptorSize = 3 * sizeof(qint32);

} // namespace

const QString DragActorDescriptor::mimeType = QStringLiteral("application/x-dragactordescriptor");

QByteArray DragActorDescriptor::toByteArray() const {
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    // The reading order in fromByteArray has to match this one.
    stream << controller << actorTypeId << actorVariantId;
    return data;
}

std::optional<DragActorDescriptor> DragActorDescriptor::fromByteArray(const QByteArray& data) {
    // Three 32-bit numbers make 12 bytes; any other length is rejected before reading.
    if (data.size() != dragActorDescriptorSize)
        return std::nullopt;
    DragActorDescriptor descriptor;
    QDataStream stream(data);
    stream >> descriptor.controller >> descriptor.actorTypeId >> descriptor.actorVariantId;
    if (stream.status() != QDataStream::Ok)
        return std::nullopt;
    return descriptor;
}

qint32 newControllerHandle() {
    // The atomic counter keeps handles distinct across threads; the first one is 1.
    static std::atomic<qint32> lastHandle{0};
    return ++lastHandle;
}

} // namespace tolvane::componentlibrary
