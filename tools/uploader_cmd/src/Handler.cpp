/*
 * Runs one uploader session as a chain of callbacks. run() makes the checks that need no board,
 * opens the device and resets it into its bootloader; on_bootloader_ready() then starts the next
 * requested step, in the order erase, upload, download, until none is left. finish() resets the
 * board into its application and closes the connection, and on_bootloader_closed() passes the exit
 * code to end(), which leaves the event loop. A failed or cancelled step keeps its code in
 * m_exitCode while the board is restarted.
 */
#include "uploader_cmd/Handler.h"

#include "trenvik/bootloader/BoardFlash.h"
#include "trenvik/bootloader/HexImage.h"
#include "trenvik/bootloader/ImageFile.h"
#include "uploader_cmd/Progress.h"

#include <cstring>


namespace uploader_cmd {

namespace {

// Pads to eight digits without a prefix, so 0x8000000 gives "08000000"; the messages add the "0x"
// themselves.
QString hexAddress(std::uint32_t address) {
    return QStringLiteral("%1").arg(address, 8, 16, QLatin1Char('0'));
}

// "SIGINT" for SIGINT.
QString signalName(int signalNumber) {
    // sigabbrev_np() gives "INT" for SIGINT and null for a number it does not know, which is then
    // shown as a plain number, such as "signal 99".
    const char* abbreviation = ::sigabbrev_np(signalNumber);
    return abbreviation ? QStringLiteral("SIG") + QLatin1String(abbreviation)
                        : QStringLiteral("signal %1").arg(signalNumber);
}

} // namespace

Handler::Handler(std::shared_ptr<orvocom::com::USBXpressBackend> backend, QTextStream& out, QTextStream& err)
    : m_bootloader(std::move(backend)), m_out(out), m_err(err) {
    using trenvik::bootloader::BootLoaderInterface;
    // Direct connections run these slots inside the client's emit. That way a cancel made in
    // on_bootloader_loadProgress() is in place before the client goes on to the next block.
    connect(&m_bootloader, &BootLoaderInterface::closed, this, &Handler::on_bootloader_closed,
            Qt::DirectConnection);
    connect(&m_bootloader, &BootLoaderInterface::ready, this, &Handler::on_bootloader_ready,
            Qt::DirectConnection);
    connect(&m_bootloader, &BootLoaderInterface::cancelled, this, &Handler::on_bootloader_cancelled,
            Qt::DirectConnection);
    connect(&m_bootloader, &BootLoaderInterface::imageReceived, this, &Handler::on_bootloader_imageReceived,
            Qt::DirectConnection);
    connect(&m_bootloader, &BootLoaderInterface::loadStart, this, &Handler::on_bootloader_loadStart,
            Qt::DirectConnection);
    connect(&m_bootloader, &BootLoaderInterface::loadProgress, this, &Handler::on_bootloader_loadProgress,
            Qt::DirectConnection);
    // The signal arrives in the signal handler's thread; the client lives here.
    connect(&m_signalHandler, &SignalHandler::sigTerm, this, &Handler::takeSignal, Qt::QueuedConnection);
}

Handler::~Handler() {
    // The client announces its own closing when destroyed; the run has ended.
    disconnect(&m_bootloader, nullptr, this, nullptr);
}

int Handler::run(const QStringList& arguments) {
    const ParsedArguments parsed = parseArguments(arguments, m_out, m_err);
    if (parsed.exitCode)
        return *parsed.exitCode;
    m_options = parsed.options;
    // Must come before the range check for a download: a HEX file can replace
    // m_options.startAddress, which that check and the download itself use.
    if (m_options.upload)
        if (const std::optional<int> refused = loadUploadImage())
            return *refused;
    // Found out here, before the board is touched, as for an upload.
    if (const QString outside = trenvik::bootloader::downloadOutsideBoardFlash(
            m_options.startAddress, qint64(m_options.blockSize) * m_options.numBlocks);
        m_options.download && !outside.isEmpty()) {
        m_err << outside << Qt::endl;
        return ExitOperationFailed;
    }

    if (m_bootloader.findDevices() < 1) {
        m_err << "Device not found." << Qt::endl;
        return ExitDeviceNotFound;
    }
    m_out << "Connecting to the device... " << Qt::flush;
    if (!m_bootloader.openDevice(0)) {
        m_out << "failed." << Qt::endl;
        return ExitOpenFailed;
    }
    m_out << "success." << Qt::endl;

    if (!m_options.erase && !m_options.upload && !m_options.download) {
        // Set before finish(), because m_exitCode starts as ExitOperationFailed and
        // on_bootloader_closed() would otherwise report a failed run.
        m_exitCode = ExitSuccess;
        finish();
        return m_end.value_or(ExitSuccess);
    }
    m_out << "Resetting device and entering bootload mode... " << Qt::flush;
    if (!m_bootloader.reset(true)) {
        m_out << "failed." << Qt::flush;
        return ExitResetFailed;
    }
    // Every step waits for the board under the client's time-out, which ends
    // the connection when the board stops answering.
    if (!m_end)
        m_loop.exec();
    // end() sets m_end before it leaves the loop, so the code is there afterwards. A run that
    // already ended inside reset(true) skips the loop: an exit() made before exec() has no effect,
    // and the loop would wait for an end that has already come.
    return *m_end;
}

std::optional<int> Handler::loadUploadImage() {
    const bool hex = isHexFormat(m_options);
    QString problem;
    switch (trenvik::bootloader::readImageFile(m_options.imageFile, hex, m_signalHandler.cancelDescriptor(),
                                               m_uploadImage, problem)) {
    case trenvik::bootloader::ImageFileReading::read:
        break;
    case trenvik::bootloader::ImageFileReading::refused:
        m_err << problem << Qt::endl;
        return ExitFileError;
    case trenvik::bootloader::ImageFileReading::cancelled:
        m_err << "Operation cancelled!" << Qt::endl
              << signalName(SignalHandler::firstSignal()) << " arrived while " << fileInQuotes()
              << " was being read." << Qt::endl
              << "Operation failed." << Qt::endl;
        return ExitOperationFailed;
    }
    // For HEX, m_uploadImage first holds the file's text and then the decoded bytes, so the check
    // below and the upload work on the size of the image, not of the text.
    if (hex) {
        QByteArray image;
        qint64 startAddress = -1;
        if (!trenvik::bootloader::parseHexImage(m_uploadImage, image, startAddress, problem)) {
            m_err << "Could not parse hex file " << fileInQuotes() << ": " << problem << "." << Qt::endl;
            return ExitFileError;
        }
        m_uploadImage = image;
        // An address from the file takes precedence over the one in the options. The initial -1
        // cannot be a 32-bit address, so it marks that none was given.
        if (startAddress != -1)
            m_options.startAddress = static_cast<std::uint32_t>(startAddress);
    }
    // Found out here, before anything on the board is erased.
    if (const QString refused = trenvik::bootloader::uploadImageProblem(m_options.imageFile, m_options.startAddress,
                                                                       m_uploadImage.size());
        !refused.isEmpty()) {
        m_err << refused << Qt::endl;
        return ExitFileError;
    }
    return std::nullopt;
}

void Handler::on_bootloader_ready() {
    // A download prints its own "success." when the image arrives, so only the reset and the other
    // steps have their line completed here.
    if (!m_downloadStarted) {
        // Completes the line of the step that just ended.
        if (m_cancelled)
            m_out << Qt::endl;
        else
            m_out << "success." << Qt::endl;
    }
    takeSignal();
    // A signal during the erase, for example, lets the erase finish and then drops a pending
    // upload, and the run ends as cancelled. If no step is left, the signal came too late to stop
    // anything and the result stands.
    if (m_cancelRequested && (m_options.erase || m_options.upload || m_options.download)) {
        m_options.erase = m_options.upload = m_options.download = false;
        on_bootloader_cancelled();
    }
    if (m_options.erase) {
        m_options.erase = false;
        m_out << "Erasing memory... ";
        if (!m_bootloader.erase()) {
            m_out << "failed." << Qt::endl;
            failStep(ExitOperationFailed);
        }
    } else if (m_options.upload) {
        startUpload();
    } else if (m_options.download) {
        startDownload();
    } else {
        // Success is recorded only here, once no step is left. A cancelled step or a file that was
        // not saved has set m_stepFailed, and its exit code is kept.
        if (!m_stepFailed)
            m_exitCode = ExitSuccess;
        finish();
    }
}

void Handler::startUpload() {
    // Cleared before the client is asked, so the next ready report moves on to the download or the
    // end instead of uploading again.
    m_options.upload = false;
    m_operation = QStringLiteral("Writing");
    m_out << QStringLiteral(
                 "Uploading %1 file \"%2\" (%3 bytes) to device memory starting at address 0x%4...")
                 .arg(formatWord(m_options), m_options.imageFile)
                 .arg(m_uploadImage.size())
                 .arg(hexAddress(m_options.startAddress))
          << Qt::flush;
    if (m_bootloader.upload(m_uploadImage, m_options.startAddress)) {
        m_out << Qt::endl;
        return;
    }
    m_out << "failed." << Qt::endl;
    failStep(ExitOperationFailed);
}

void Handler::startDownload() {
    m_download.setFileName(m_options.imageFile);
    if (!m_download.open(QIODevice::WriteOnly)) {
        m_err << "File " << fileInQuotes() << " could not be opened for writing." << Qt::endl;
        failStep(ExitFileError);
        return;
    }
    m_operation = QStringLiteral("Reading");
    m_options.download = false;
    m_downloadStarted = true;
    m_out << QStringLiteral("Downloading device memory starting at address 0x%1 to %2 file \"%3\"...")
                 .arg(hexAddress(m_options.startAddress), formatWord(m_options), m_options.imageFile)
          << Qt::flush;
    if (m_bootloader.readMemory(m_options.startAddress, m_options.blockSize, m_options.numBlocks)) {
        m_out << Qt::endl;
        return;
    }
    m_out << "failed." << Qt::endl;
    failStep(ExitOperationFailed);
}

// The code has to be set first, as finish() can reach on_bootloader_closed(), which reads it. If
// the restart fails as well, the run ends with ExitResetFailed instead.
void Handler::failStep(int exitCode) {
    m_exitCode = exitCode;
    finish();
}

void Handler::on_bootloader_imageReceived(QByteArray image) {
    m_out << "success." << Qt::endl;
    // The size is that of the memory read, also when the file then receives the longer HEX text.
    m_out << "Image received. Size is " << image.size() << " bytes." << Qt::endl;
    saveImage(isHexFormat(m_options) ? trenvik::bootloader::toHexImage(image, m_options.startAddress)
                                     : image);
}

void Handler::saveImage(const QByteArray& image) {
    // Flushed on its own: a failure of the flush inside commit() goes unseen.
    const bool written = m_download.write(image) == image.size() && m_download.flush() && m_download.commit();
    if (!written) {
        m_err << "File " << fileInQuotes() << " could not be written." << Qt::endl;
        // Keeps the ready report that follows from turning the exit code into success.
        m_stepFailed = true;
        m_exitCode = ExitFileError;
        return;
    }
    m_out << "Saved image to " << formatWord(m_options) << " file " << fileInQuotes() << "." << Qt::endl;
}

// Reached in two ways: as the client's report of a broken-off read or write, and by a direct call
// from on_bootloader_ready() for steps that were dropped before they began.
void Handler::on_bootloader_cancelled() {
    m_err << Qt::endl << "Operation cancelled!" << Qt::endl;
    if (!m_bootloader.failure().isEmpty())
        m_err << signalName(SignalHandler::firstSignal()) << " arrived. " << m_bootloader.failure() << Qt::endl;
    // The board holds only part of the image (or the file only part of the
    // memory): the run has not done what was asked.
    m_cancelled = true;
    m_stepFailed = true;
    m_exitCode = ExitOperationFailed;
}

// The client's count replaces the one from the options and becomes the total that the progress
// lines are measured against.
void Handler::on_bootloader_loadStart(int numBlocks) {
    m_options.numBlocks = numBlocks;
}

void Handler::on_bootloader_loadProgress(int currentBlock) {
    m_out << progressLine(currentBlock, m_options.numBlocks, m_operation, m_options.blockSize) << Qt::flush;
    // The client looks for a cancel right after this progress, before it asks
    // for the next block.
    takeSignal();
}

// The same signal can come here twice, from a check between blocks and from the queued call of the
// signal's thread. The flag, set before cancel(), lets only the first request through.
void Handler::takeSignal() {
    if (m_cancelRequested || !SignalHandler::received())
        return;
    m_cancelRequested = true;
    m_bootloader.cancel();
}

// Ends the run at once only when the reset fails. Otherwise the end comes through close() and the
// closed report, so the exit code must be settled before this call.
void Handler::finish() {
    m_out << "Resetting device... " << Qt::flush;
    if (!m_bootloader.reset(false)) {
        m_out << "failed." << Qt::endl;
        end(ExitResetFailed);
        return;
    }
    m_out << "success." << Qt::endl;
    m_bootloader.close();
}

// Also handles a connection lost in the middle of a step: m_exitCode then still has its initial
// ExitOperationFailed, so the run fails without any further flag.
void Handler::on_bootloader_closed() {
    m_out << "Disconnected from device." << Qt::endl;
    // The board refused a step, stopped answering or the line failed.
    if (m_exitCode != ExitSuccess && !m_cancelled && !m_bootloader.failure().isEmpty())
        m_err << m_bootloader.failure() << Qt::endl;
    if (m_exitCode != ExitSuccess)
        m_err << "Operation failed." << Qt::endl;
    end(m_exitCode);
}

void Handler::end(int exitCode) {
    // The first code stands: a closing reported after a failed reset does not replace
    // ExitResetFailed.
    if (m_end)
        return;
    m_end = exitCode;
    m_loop.exit(exitCode);
}

QString Handler::fileInQuotes() const {
    return QLatin1Char('"') + m_options.imageFile + QLatin1Char('"');
}

} // namespace uploader_cmd
