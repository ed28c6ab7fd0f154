// Races on data of ours that ThreadSanitizer must report with the project's
// suppressions in force: each mode makes the main thread and a worker
// thread change one counter of ours with nothing between them.
//   plain      the main thread's change is a statement of ours
//   invoked    it runs in a lambda of ours that Qt calls (QMetaObject::invokeMethod)
//   copied     it runs in a copy constructor of ours that Qt calls to copy the
//              argument of a queued signal (QMetaType::construct)
// The program prints the mode and the counter; the reports go to standard error.

#include <QCoreApplication>
#include <QMetaObject>
#include <QMetaType>
#include <QObject>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

int probeCounter = 0;
std::atomic<bool> probeStarted{false};

struct ProbeValue {
    ProbeValue() = default;
    ProbeValue(const ProbeValue&) { ++probeCounter; }
    ProbeValue& operator=(const ProbeValue&) = default;
};

} // namespace

Q_DECLARE_METATYPE(ProbeValue)

class ProbeSender : public QObject {
    Q_OBJECT

signals:
    void sent(ProbeValue value);
};

class ProbeReceiver : public QObject {
    Q_OBJECT

public slots:
    void take(ProbeValue) {}
};

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const char* mode = argc > 1 ? argv[1] : "plain";
    constexpr int changes = 1000;
    std::thread worker([] {
        while (!probeStarted.load())
            std::this_thread::yield();
        for (int i = 0; i < changes; ++i)
            ++probeCounter;
    });
    probeStarted = true;
    if (std::strcmp(mode, "invoked") == 0) {
        QObject target;
        for (int i = 0; i < changes; ++i)
            QMetaObject::invokeMethod(&target, [] { ++probeCounter; });
    } else if (std::strcmp(mode, "copied") == 0) {
        qRegisterMetaType<ProbeValue>();
        ProbeSender sender;
        ProbeReceiver receiver;
        QThread receiving;
        receiver.moveToThread(&receiving);
        receiving.start();
        QObject::connect(&sender, &ProbeSender::sent, &receiver, &ProbeReceiver::take, Qt::QueuedConnection);
        for (int i = 0; i < changes; ++i)
            emit sender.sent(ProbeValue());
        receiving.quit();
        receiving.wait();
    } else {
        for (int i = 0; i < changes; ++i)
            ++probeCounter;
    }
    worker.join();
    std::printf("%s %d\n", mode, probeCounter);
    return 0;
}

#include "SuppressionProbe.moc"
