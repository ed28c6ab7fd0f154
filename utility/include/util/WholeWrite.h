#pragma once

#include <QtGlobal>

class QIODevice;

namespace util {

// Writes every byte to the device, as much at a time as the device takes;
// false when a write fails, and the device's errorString then says why. A
// write that stops short (on a full disk, say) gives no reason; the next one,
// which writes nothing, does. A file opened unbuffered shows such a write at
// once: through a buffer it is lost when the buffer is flushed on close.
bool writeWhole(QIODevice& device, const char* data, qint64 size);

} // namespace util
