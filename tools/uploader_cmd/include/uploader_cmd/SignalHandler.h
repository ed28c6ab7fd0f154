#pragma once

#include <QString>
#include <QThread>
#include <csignal>

namespace uploader_cmd {

// Turns the first SIGINT, SIGTERM or SIGHUP of the process into a cancel
// request: the signal's handler only writes its number into a pipe, and this
// thread, which waits on the pipe, emits log() with the name of the console
// event it stands for and then sigTerm(), and ends. Later signals are taken and
// ignored while the handler exists. One instance per process; destroying it
// gives the signals back their former handling.
class SignalHandler : public QThread {
    Q_OBJECT

public:
    SignalHandler();
    ~SignalHandler() override;
    SignalHandler(const SignalHandler&) = delete;
    SignalHandler& operator=(const SignalHandler&) = delete;

    // Whether one of the signals arrived since the handler was made. The
    // signal's handler sets it at once, so a run that asks before each step
    // sees a signal that came before it, however late the thread runs.
    static bool received();
    // The number of the first of the signals that arrived; 0 before one did.
    static int firstSignal();
    // A descriptor that turns readable when one of the signals arrives and
    // stays so, for a wait in the run's own thread to hear it.
    int cancelDescriptor() const { return m_notice[0]; }

    // The console event a signal stands for ("CTRL_C_EVENT" for SIGINT).
    static QString eventName(int signalNumber);

signals:
    // Every one of the signals asks for the same: end the running operation.
    void sigTerm();
    void log(QString message, int level);

protected:
    void run() override;

private:
    int m_pipe[2] = {-1, -1};
    int m_notice[2] = {-1, -1};
    struct sigaction m_former[3];
};

} // namespace uploader_cmd
