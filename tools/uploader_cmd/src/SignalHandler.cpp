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
// The write end of its notice, which is never read: once a signal has
// written into it, its read end stays readable.
std::atomic<int> signalHandlerNotice{-1};
// The number of the first signal taken, 0 before one came.
std::atomic<int> signalHandlerFirst{0};
// Set by the first signal the existing handler takes, for the run to see at
// its next step without waiting for the thread.
std::atomic<bool> signalHandlerReceived{false};

void onSignal(int signalNumber) {
    const int savedErrno = errno;
    const int pipe = signalHandlerPipe.load();
    if (pipe >= 0) {
        int none = 0;
        signalHandlerFirst.compare_exchange_strong(none, signalNumber);
        signalHandlerReceived.store(true);
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        // The pipes do not block: once one is full, later signals are dropped.
        [[maybe_unused]] const ssize_t written = ::write(pipe, &byte, 1);
        [[maybe_unused]] const ssize_t noticed = ::write(signalHandlerNotice.load(), &byte, 1);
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
    if (::pipe2(m_notice, O_CLOEXEC | O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(m_pipe[0]);
        ::close(m_pipe[1]);
        throw util::Exception(std::string("Cannot create the signal handler's pipe: ") + std::strerror(error));
    }
    signalHandlerReceived.store(false);
    signalHandlerFirst.store(0);
    signalHandlerNotice.store(m_notice[1]);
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
    signalHandlerNotice.store(-1);
    for (const int descriptor : {m_pipe[0], m_pipe[1], m_notice[0], m_notice[1]})
        ::close(descriptor);
}

bool SignalHandler::received() {
    return signalHandlerReceived.load();
}

int SignalHandler::firstSignal() {
    return signalHandlerFirst.load();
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
