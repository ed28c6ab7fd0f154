#pragma once

#include "trenvik/bootloader/BootLoaderInterface.h"
#include "uploader_cmd/ExitCode.h"
#include "uploader_cmd/Options.h"
#include "uploader_cmd/SignalHandler.h"

#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QSaveFile>
#include <QObject>
#include <QTextStream>
#include <memory>
#include <optional>

namespace uploader_cmd {

// One run of the uploader: reads the arguments, connects to the first board,
// resets it into its bootloader, runs the requested steps one after the other
// as the client reports them done, resets the board into its application and
// disconnects. Progress and results go to `out`, errors to `err`.
class Handler : public QObject {
    Q_OBJECT

public:
    Handler(std::shared_ptr<orvocom::com::USBXpressBackend> backend, QTextStream& out, QTextStream& err);
    ~Handler() override;

    // Runs the program with its arguments (without the program's name) and
    // returns its exit code. Needs a QCoreApplication.
    int run(const QStringList& arguments);

public slots:
    void on_bootloader_closed();
    void on_bootloader_ready();
    void on_bootloader_cancelled();
    void on_bootloader_imageReceived(QByteArray image);
    void on_bootloader_loadStart(int numBlocks);
    void on_bootloader_loadProgress(int currentBlock);
    // Turns a signal that has arrived into a cancel request, once: called
    // before every step and after every block, and when the signal's thread
    // reports it.
    void takeSignal();

private:
    // Reads the image to upload before anything on the board changes; the
    // exit code, with the message printed, when it cannot be used. A signal
    // ends a wait for the file's writer.
    std::optional<int> loadUploadImage();
    void startUpload();
    void startDownload();
    // A step could not run: the remaining ones are dropped and the board is
    // restarted.
    void failStep(int exitCode);
    void saveImage(const QByteArray& image);
    // Resets the board into its application and disconnects.
    void finish();
    void end(int exitCode);
    QString fileInQuotes() const;

    trenvik::bootloader::BootLoaderInterface m_bootloader;
    SignalHandler m_signalHandler;
    QTextStream& m_out;
    QTextStream& m_err;
    Options m_options;
    QByteArray m_uploadImage;
    // The download goes to a temporary file that replaces an existing one
    // only when the whole image was saved.
    QSaveFile m_download;
    QString m_operation;
    bool m_downloadStarted = false;
    // A read or write ended without completing: the run fails, though the
    // board is still reset and disconnected as usual.
    bool m_stepFailed = false;
    bool m_cancelled = false;
    // A signal asked to cancel; the client drops a request that comes while
    // no read or write runs, so the run keeps it for the steps still to come.
    bool m_cancelRequested = false;
    int m_exitCode = ExitOperationFailed;
    std::optional<int> m_end;
    QEventLoop m_loop;
};

} // namespace uploader_cmd
