#include "zeb/qt/QtVersion.h"

#include <QString>
#include <QStringList>
#include <atomic>

namespace zeb::qt {

unsigned int qtVersion() {
    static std::atomic<unsigned int> cached{0};
    unsigned int version = cached.load(std::memory_order_relaxed);
    if (version != 0)
        return version;
    const QStringList parts = QString::fromLatin1(qVersion()).split(u'.');
    for (qsizetype i = 0; i < 3; ++i)
        version = (version << 8) + (i < parts.size() ? parts[i].toUShort() : 0u);
    cached.store(version, std::memory_order_relaxed);
    return version;
}

} // namespace zeb::qt
