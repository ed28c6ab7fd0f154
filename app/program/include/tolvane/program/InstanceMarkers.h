#pragma once

#include <QLockFile>
#include <QString>

namespace tolvane::program {

// The marks a running program leaves so that a second start of it learns of
// the first: a lock file per user and one for the whole machine, held as long
// as this object lives (the program keeps it until it ends). A holder that
// died leaves a lock file that the next start takes over.
class InstanceMarkers {
public:
    // The user's marker in the user's runtime directory (without one, below
    // the temporary directory), the machine's in the temporary directory.
    InstanceMarkers();
    InstanceMarkers(const QString& userDirectory, const QString& machineDirectory);
    InstanceMarkers(const InstanceMarkers&) = delete;
    InstanceMarkers& operator=(const InstanceMarkers&) = delete;

    // Whether another living process held the user's marker when this one
    // was made; the machine's is taken when free but not asked.
    bool alreadyRunning() const { return m_alreadyRunning; }

private:
    QLockFile m_user;
    QLockFile m_machine;
    bool m_alreadyRunning;
};

} // namespace tolvane::program
