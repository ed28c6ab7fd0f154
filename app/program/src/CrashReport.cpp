#include "tolvane/program/CrashReport.h"

#include "tolvane/gui/Branding.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <array>
#include <csignal>
#include <execinfo.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace tolvane::program {

namespace {

constexpr std::array handledSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

// What the handler needs, prepared while allocating is still safe.
bool reportInstalled = false;
int reportDescriptor = -1;
std::string reportPath;
std::string reportHeader;
QString reportFile;
std::array<struct sigaction, handledSignals.size()> previousActions{};

void writeText(const char* text, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(reportDescriptor, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

template <std::size_t N>
void writeText(const char (&text)[N]) {
    writeText(text, N - 1);
}

void writeNumber(int number) {
    std::array<char, 12> digits{};
    std::size_t first = digits.size();
    do {
        digits[--first] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0 && first > 0);
    writeText(digits.data() + first, digits.size() - first);
}

void writeSignalName(int signal) {
    switch (signal) {
    case SIGSEGV:
        return writeText(" (SIGSEGV, invalid memory access)\n");
    case SIGABRT:
        return writeText(" (SIGABRT, aborted)\n");
    case SIGBUS:
        return writeText(" (SIGBUS, bus error)\n");
    case SIGFPE:
        return writeText(" (SIGFPE, arithmetic error)\n");
    default:
        return writeText("\n");
    }
}

// Only async-signal-safe calls from here on. The signal gets its default
// action back first, so that a fault while writing ends the process at once.
void onFatalSignal(int signal) {
    ::signal(signal, SIG_DFL);
    reportDescriptor = ::open(reportPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (reportDescriptor < 0)
        ::raise(signal);
    writeText(reportHeader.data(), reportHeader.size());
    writeText("Signal ");
    writeNumber(signal);
    writeSignalName(signal);
    writeText("Backtrace:\n");
    std::array<void*, 64> frames{};
    const int count = ::backtrace(frames.data(), static_cast<int>(frames.size()));
    ::backtrace_symbols_fd(frames.data(), count, reportDescriptor);
    ::fsync(reportDescriptor);
    // Raised again, the signal ends the process as soon as the handler returns.
    ::raise(signal);
}

} // namespace

CrashReport::CrashReport(const QString& directory) {
    if (reportInstalled || !QDir().mkpath(directory) || !QFileInfo(directory).isWritable())
        return;
    const QString subject = QStringLiteral("%1 %2 Error Report")
                                .arg(QLatin1String(gui::branding::applicationName), gui::branding::version());
    const QString file =
        QDir(directory).filePath(QStringLiteral("%1 %2 %3.txt")
                                     .arg(subject,
                                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")),
                                          QString::number(QCoreApplication::applicationPid())));
    reportPath = QFile::encodeName(file).toStdString();
    reportHeader = subject.toStdString() + '\n';
    reportFile = file;
    // The first backtrace loads the unwinder, which allocates: not in the handler.
    std::array<void*, 1> frame{};
    ::backtrace(frame.data(), static_cast<int>(frame.size()));

    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < handledSignals.size(); ++i)
        ::sigaction(handledSignals[i], &action, &previousActions[i]);
    reportInstalled = true;
    m_installed = true;
}

CrashReport::~CrashReport() {
    if (!m_installed)
        return;
    for (std::size_t i = 0; i < handledSignals.size(); ++i)
        ::sigaction(handledSignals[i], &previousActions[i], nullptr);
    reportInstalled = false;
    reportFile.clear();
}

QString CrashReport::file() const {
    return m_installed ? reportFile : QString();
}

QString CrashReport::defaultDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

} // namespace tolvane::program
