#include "tolvane/program/InstanceMarkers.h"

#include <QDir>
#include <QStandardPaths>

namespace tolvane::program {

namespace {

const QString markerName = QStringLiteral("ZEB_GmbH_Tolvane_Running_Mutex.lock");
const QString machineMarkerName = QStringLiteral("Global_ZEB_GmbH_Tolvane_Running_Mutex.lock");

// Takes the marker when it is free; true when another process holds it. A
// marker that cannot be written at all says nothing of that, and one held by
// a living process never goes stale, however old.
bool take(QLockFile& marker) {
    marker.setStaleLockTime(0);
    return !marker.tryLock(0) && marker.error() == QLockFile::LockFailedError;
}

} // namespace

InstanceMarkers::InstanceMarkers()
    : InstanceMarkers(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), QDir::tempPath()) {}

InstanceMarkers::InstanceMarkers(const QString& userDirectory, const QString& machineDirectory)
    : m_user(QDir(userDirectory).filePath(markerName)),
      m_machine(QDir(machineDirectory).filePath(machineMarkerName)),
      m_alreadyRunning(take(m_user)) {
    // Whoever holds the machine's marker, this start goes on.
    take(m_machine);
}

} // namespace tolvane::program
