#include "uploader_cmd/SignalHandler.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <util/Exception.h>

namespace uploader_cmd {

namespace {

constexpr int signalHandlerSignals[3] = {SIGINT, SIGTERM, SIGHUP};
// Written into the pipe by the destructor: no signal has this number.
constexpr unsigned char signalHandlerStop = 0;
// The write end of the existing handler's pipe, -1 while none exists.
std::atomic<int> signalHandlerPipe{-1};
// Set by the first signal the existing handler takes, for the run to see at
// its next step without waiting for the thread.
std::atomic<bool> signalHandlerReceived{false};

void onSignal(int signalNumber) {
    const int savedErrno = errno;
    const int pipe = signalHandlerPipe.load();
    if (pipe >= 0) {
        signalHandlerReceived.store(true);
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        // The pipe does not block: once it is full, later signals are dropped.
        [[maybe_unused]] const ssize_t written = ::write(pipe, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

SignalHandler::SignalHandler() {
    if (signalHandlerPipe.load() >= 0)
        throw util::Exception("Only one signal handler may exist in a process.");
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw util::Exception(std::string("Cannot create the signal handler's pipe: ") +
                              std::strerror(errno));
    signalHandlerReceived.store(false);
    signalHandlerPipe.store(m_pipe[1]);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i)
        sigaction(signalHandlerSignals[i], &action, &m_former[i]);
    start();
}

SignalHandler::~SignalHandler() {
    [[maybe_unused]] const ssize_t written = ::write(m_pipe[1], &signalHandlerStop, 1);
    wait();
    for (int i = 0; i < 3; ++i)
        sigaction(signalHandlerSignals[i], &m_former[i], nullptr);
    signalHandlerPipe.store(-1);
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

bool SignalHandler::received() {
    return signalHandlerReceived.load();
}

QString SignalHandler::eventName(int signalNumber) {
    switch (signalNumber) {
    case SIGINT:
        return QStringLiteral("CTRL_C_EVENT");
    case SIGHUP:
        return QStringLiteral("CTRL_CLOSE_EVENT");
    case SIGTERM:
        return QStringLiteral("CTRL_SHUTDOWN_EVENT");
    default:
        return QString();
    }
}

void SignalHandler::run() {
    pollfd readable{m_pipe[0], POLLIN, 0};
    for (;;) {
        // Waits until a signal arrives or the destructor asks the thread to end.
        if (::poll(&readable, 1, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        unsigned char byte = signalHandlerStop;
        const ssize_t count = ::read(m_pipe[0], &byte, 1);
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (count != 1 || byte == signalHandlerStop)
            return;
        emit log(eventName(byte), 1);
        emit sigTerm();
        return;
    }
}

} // namespace uploader_cmd
