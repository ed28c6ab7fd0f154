/*
 * Lets a test call the uploader like a function and get its exit code and both output texts back.
 * runUploader makes sure that a Qt application exists, then gives the handler two text streams on
 * in-memory devices. A watcher can act in the middle of a run, because it is called from within
 * the write.
 */
#pragma once

// Runs the uploader's logic in this process on simulated bridges, with its
// output streams captured.

#include "orvocom/com/USBXpressPtyBackend.h"
#include "uploader_cmd/Handler.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QTextStream>
#include <functional>
#include <memory>
#include <string>

namespace uploader_testing {

// Keeps what is written and shows each flushed piece to a watcher.
class WatchedOutput : public QIODevice {
public:
    explicit WatchedOutput(std::function<void(const QByteArray&)> watcher = {})
        : m_watcher(std::move(watcher)) {
        open(QIODevice::WriteOnly);
    }
    const QByteArray& text() const { return m_text; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // The text is stored before the watcher is called. Returning the full length tells the stream
    // that nothing is left to write again.
    qint64 writeData(const char* data, qint64 length) override {
        const QByteArray piece(data, static_cast<qsizetype>(length));
        m_text += piece;
        if (m_watcher)
            m_watcher(piece);
        return length;
    }

private:
    std::function<void(const QByteArray&)> m_watcher;
    QByteArray m_text;
};

struct UploaderResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline void ensureApplication() {
    if (!QCoreApplication::instance()) {
        // QCoreApplication keeps references to argc and argv, so they are static and live as long
        // as it does.
        static int argc = 1;
        static char name[] = "uploader_cmd_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
}

// `watcher` sees standard output as the program flushes it.
inline UploaderResult runUploader(std::shared_ptr<orvocom::com::USBXpressBackend> backend,
                                  const QStringList& arguments,
                                  std::function<void(const QByteArray&)> watcher = {}) {
    ensureApplication();
    WatchedOutput outDevice(std::move(watcher));
    WatchedOutput errDevice;
    UploaderResult result;
    {
        // The streams buffer, and their destructors flush into the devices, so the texts are read
        // only after this scope.
        QTextStream out(&outDevice);
        QTextStream err(&errDevice);
        uploader_cmd::Handler handler(std::move(backend), out, err);
        result.exitCode = handler.run(arguments);
    }
    result.out = outDevice.text().toStdString();
    result.err = errDevice.text().toStdString();
    return result;
}

} // namespace uploader_testing
