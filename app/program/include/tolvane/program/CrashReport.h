#pragma once

#include <QString>

namespace tolvane::program {

// Leaves a short report with a backtrace in a local file when the program dies
// of SIGSEGV, SIGABRT, SIGBUS or SIGFPE, then lets it die of that signal.
// Nothing is sent anywhere. The file's name and text are made up front, since
// in a dying process only the simplest system calls are safe, and the file
// itself only by the crash; one process has at most one report installed.
class CrashReport {
public:
    // Names the report "<application> <version> Error Report <time> <pid>.txt"
    // in `directory` (made when missing) and installs the signal handlers.
    // Nothing is installed when the directory cannot be written or another
    // report is installed already.
    explicit CrashReport(const QString& directory);
    // Uninstalls: the handlers found before come back.
    ~CrashReport();
    CrashReport(const CrashReport&) = delete;
    CrashReport& operator=(const CrashReport&) = delete;

    bool installed() const { return m_installed; }
    // Where a crash writes its report; empty when nothing is installed.
    QString file() const;

    // Where the program keeps its reports: the user's cache directory.
    static QString defaultDirectory();

private:
    bool m_installed = false;
};

} // namespace tolvane::program
