#include "util/WholeWrite.h"

#include <QIODevice>

namespace util {

bool writeWhole(QIODevice& device, const char* data, qint64 size) {
    for (qint64 left = size; left > 0;) {
        const qint64 written = device.write(data, left);
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

} // namespace util
