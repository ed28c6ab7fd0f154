/*
 * Moves the board through erase, read and write one request at a time, with m_state naming the
 * reply that is due. Each request goes out through await(), which sets the state and starts the
 * time-out; the slot for the reply checks the state and sends the next request. A caller opens a
 * device, calls reset(true), waits for ready() and then starts one operation at a time. Operations
 * end in Ready with ready(), while a refusal, a time-out or a failed send closes the port, after
 * which it has to be opened and the board reset again.
 */
#include "trenvik/bootloader/BootLoaderInterface.h"

#include "orvoutil/Log.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <thread>

namespace trenvik::bootloader {

namespace {

// How long a reset pin change is held before the next one.
constexpr auto bootLoaderResetPause = std::chrono::milliseconds(10);

void bootLoaderLogError(const QString& message) {
    orvoutil::Log::singleton() << orvoutil::Log::Error << message.toStdString() << '\n';
}

} // namespace

// The replies are connected queued, so their slots run from the owner's event loop and not inside
// the call that received the bytes. The owning thread therefore has to run an event loop, and a
// reply can still be delivered after the state has moved on, which is why the slots test m_state.
BootLoaderInterface::BootLoaderInterface(std::shared_ptr<orvocom::com::USBXpressBackend> backend,
                                         QObject* parent)
    : QObject(parent), m_bootLoader(std::move(backend)) {
    // One shot covers one step: await() starts the timer afresh for each request.
    m_timeoutTimer.setSingleShot(true);
    m_timeoutTimer.setInterval(defaultStepTimeout);
    connect(&m_timeoutTimer, &QTimer::timeout, this, &BootLoaderInterface::on_timeoutTimer_timeout);
    connect(&m_bootLoader, &SerialBootLoader::ackReceived, this,
            &BootLoaderInterface::on_bootLoader_ackReceived, Qt::QueuedConnection);
    connect(&m_bootLoader, &SerialBootLoader::nackReceived, this,
            &BootLoaderInterface::on_bootLoader_nackReceived, Qt::QueuedConnection);
    connect(&m_bootLoader, &SerialBootLoader::versionReceived, this,
            &BootLoaderInterface::on_bootLoader_versionReceived, Qt::QueuedConnection);
    connect(&m_bootLoader, &SerialBootLoader::dataBlockReceived, this,
            &BootLoaderInterface::on_bootLoader_dataBlockReceived, Qt::QueuedConnection);
    connect(&m_bootLoader, &SerialBootLoader::rawBlockReceived, this, &BootLoaderInterface::rawBlockReceived,
            Qt::QueuedConnection);
}

// When the port is open, closed() is still emitted from here, so its receivers run while this
// object is being destroyed.
BootLoaderInterface::~BootLoaderInterface() {
    m_timeoutTimer.stop();
    if (isConnected())
        shutDown();
}

int BootLoaderInterface::findDevices() {
    return m_bootLoader.findDevices();
}

bool BootLoaderInterface::openDevice(int index) {
    // An open port is kept whatever the index says; to change devices, call close() first.
    if (isConnected())
        return true;
    const bool opened = m_bootLoader.openDevice(index);
    m_state = opened ? Connected : Closed;
    return opened;
}

bool BootLoaderInterface::openDeviceNumber(int number) {
    if (isConnected())
        return true;
    const bool opened = m_bootLoader.openDeviceNumber(number);
    m_state = opened ? Connected : Closed;
    return opened;
}

// A timer that is already running starts over with the new interval, so a step in progress gets
// the full new time.
void BootLoaderInterface::setStepTimeout(std::chrono::milliseconds timeout) {
    m_timeoutTimer.setInterval(timeout);
}

bool BootLoaderInterface::isConnected() const {
    return m_bootLoader.isConnected();
}

// Blocks the calling thread for the pauses: one of 10 ms for the application, two for the
// bootloader. A low boot pin during the release of reset selects the bootloader, a high one the
// application.
bool BootLoaderInterface::reset(bool bootloader) {
    if (!isConnected()) {
        m_state = Closed;
        return false;
    }
    // The boot pin selects what starts when the reset pin is released.
    const bool application = !bootloader;
    m_bootLoader.setBootPin(application);
    m_bootLoader.setResetPin(false);
    std::this_thread::sleep_for(bootLoaderResetPause);
    // Switched while reset is still held, so that the first bytes after the release are already
    // handled the right way: passed on raw from the application, taken as replies from the
    // bootloader.
    m_bootLoader.setRawMode(application);
    m_bootLoader.setResetPin(true);
    if (application)
        return true;
    // The boot pin has to stay low until the board has started; only then does it go back to high.
    std::this_thread::sleep_for(bootLoaderResetPause);
    m_bootLoader.setBootPin(true);
    m_failure.clear();
    // True means only that the attempt was made. If the send fails, await() has already closed the
    // port and emitted closed() before this returns; the same holds for erase(), readMemory() and
    // upload().
    await(Synchronizing, m_bootLoader.sendSync());
    return true;
}

void BootLoaderInterface::getVersion() {
    if (m_state != Ready)
        return;
    m_failure.clear();
    await(VersionRequested, m_bootLoader.sendCommand(SerialBootLoader::getVersionCommand));
}

// Takes two requests: the ACK to the command makes on_bootLoader_ackReceived() send the global
// erase, and the ACK to that ends the operation. That second ACK has to come within one step
// time-out.
bool BootLoaderInterface::erase() {
    if (!isConnected() || m_state != Ready)
        return false;
    m_failure.clear();
    await(EraseCommandSent, m_bootLoader.sendCommand(SerialBootLoader::eraseMemoryCommand));
    return true;
}

// Reads blockSize * numBlocks bytes, gathered in m_image, the same buffer upload() uses. For
// example, 512 blocks of 256 bytes give 128 KiB.
bool BootLoaderInterface::readMemory(unsigned address, int blockSize, int numBlocks) {
    if (!isConnected() || m_state != Ready || blockSize < 1 ||
        blockSize > SerialBootLoader::maximumBlockSize || numBlocks < 1)
        return false;
    m_address = address;
    m_blockSize = blockSize;
    m_numBlocks = numBlocks;
    m_image.clear();
    m_currentBlock = 0;
    m_failure.clear();
    // Emitted before the command goes out, so that receivers know the block count before any
    // progress or failure.
    emit loadStart(numBlocks);
    await(ReadCommandSent, m_bootLoader.sendCommand(SerialBootLoader::readMemoryCommand));
    return true;
}

bool BootLoaderInterface::upload(QByteArray image, unsigned address) {
    if (!isConnected() || m_state != Ready)
        return false;
    // An unusable image or address is only logged: no signal is emitted, and failure() keeps the
    // text of the operation before.
    if (image.isEmpty()) {
        bootLoaderLogError(QStringLiteral("The image is empty: nothing was written to the board."));
        return false;
    }
    if (address % 4 != 0) {
        const QString hexAddress = QStringLiteral("%1").arg(address, 8, 16, QLatin1Char('0')).toUpper();
        bootLoaderLogError(
            QStringLiteral("The start address 0x%1 is not a multiple of 4: the board's flash is "
                           "written in whole words. Nothing was written.")
                .arg(hexAddress));
        return false;
    }
    m_image = image;
    m_address = address;
    m_blockSize = SerialBootLoader::maximumBlockSize;
    m_offset = 0;
    m_currentBlock = 0;
    // Rounds up so that a partial last block counts: 600 bytes give (600 + 255) / 256 = 3 blocks,
    // the last of 88 bytes.
    m_numBlocks = static_cast<int>((image.size() + m_blockSize - 1) / m_blockSize);
    m_failure.clear();
    emit loadStart(m_numBlocks);
    await(WriteCommandSent, m_bootLoader.sendCommand(SerialBootLoader::writeMemoryCommand));
    return true;
}

void BootLoaderInterface::close() {
    // A step still waiting must not report a time-out after the close.
    m_timeoutTimer.stop();
    m_state = Closed;
    m_bootLoader.closePort();
    emit closed();
}

// Only raises a flag, which nextBlockWanted() reads once the block in flight is done. An erase is
// not interrupted; finish() clears the flag at its end.
void BootLoaderInterface::cancel() {
    m_cancel = true;
}

void BootLoaderInterface::on_timeoutTimer_timeout() {
    if (m_state == Closed)
        return;
    // The sentence is built before fail() sets the state to Closed, since stepText() depends on
    // the state. Receivers get closed() first and timeout() after it.
    fail(QStringLiteral("The board did not answer within %1 ms while %2.")
             .arg(m_timeoutTimer.interval())
             .arg(stepText()));
    emit timeout();
}

// An ACK carries no hint of what it answers, so the state decides. A read goes command, address,
// count and then ends in a data block instead of an ACK; a write goes command, address, data and
// back to command. In other states the ACK is ignored and a running time-out is left alone.
void BootLoaderInterface::on_bootLoader_ackReceived() {
    switch (m_state) {
    case Synchronizing:
    case EraseSelectionSent:
        m_timeoutTimer.stop();
        finish();
        break;
    case EraseCommandSent:
        m_timeoutTimer.stop();
        await(EraseSelectionSent, m_bootLoader.sendGlobalErase());
        break;
    case ReadCommandSent:
        m_timeoutTimer.stop();
        await(ReadAddressSent, m_bootLoader.sendAddress(m_address));
        break;
    case ReadAddressSent:
        m_timeoutTimer.stop();
        await(ReadCountSent, m_bootLoader.sendReadCount(m_blockSize));
        break;
    case WriteCommandSent:
        m_timeoutTimer.stop();
        // A write keeps m_address at the start of the image and adds m_offset, while a read moves
        // m_address itself. The third block of an image at 0x08000000 has offset 512 and goes to
        // 0x08000200.
        await(WriteAddressSent, m_bootLoader.sendAddress(m_address + static_cast<std::uint32_t>(m_offset)));
        break;
    case WriteAddressSent:
        m_timeoutTimer.stop();
        writeNextBlock();
        break;
    case WriteDataSent:
        m_timeoutTimer.stop();
        if (nextBlockWanted(WriteDataSent))
            await(WriteCommandSent, m_bootLoader.sendCommand(SerialBootLoader::writeMemoryCommand));
        break;
    default:
        break;
    }
}

void BootLoaderInterface::writeNextBlock() {
    const QByteArray block = m_image.mid(m_offset, m_blockSize);
    // Both counters move before the send, because stepText() expects them past the block in
    // WriteDataSent and await() may need that text at once.
    m_offset += m_blockSize;
    ++m_currentBlock;
    await(WriteDataSent, m_bootLoader.sendData(block));
}

void BootLoaderInterface::on_bootLoader_nackReceived() {
    if (m_state == Closed)
        return;
    m_timeoutTimer.stop();
    fail(QStringLiteral("The board refused %1.").arg(stepText()));
}

void BootLoaderInterface::on_bootLoader_dataBlockReceived(QByteArray block) {
    if (m_state != ReadCountSent)
        return;
    m_timeoutTimer.stop();
    m_image.append(block);
    ++m_currentBlock;
    if (!nextBlockWanted(ReadCountSent))
        return;
    // Moved only when another block is due, so that m_address and m_currentBlock + 1 describe the
    // same block in stepText().
    m_address += static_cast<std::uint32_t>(m_blockSize);
    await(ReadCommandSent, m_bootLoader.sendCommand(SerialBootLoader::readMemoryCommand));
}

bool BootLoaderInterface::nextBlockWanted(State inFlight) {
    emit loadProgress(m_currentBlock);
    // A receiver of the progress may have closed the connection.
    if (m_state != inFlight)
        return false;
    // Tested before the cancel flag: a cancel that arrives during the last block finds the
    // operation complete and is not reported.
    if (m_currentBlock == m_numBlocks) {
        m_state = Ready;
        if (inFlight == ReadCountSent)
            emit imageReceived(m_image);
        // A receiver of imageReceived() may have closed the port or started another operation;
        // finish() would then overwrite its state.
        if (m_state == Ready)
            finish();
        return false;
    }
    if (m_cancel) {
        // Cancelled after block 3 of 8 of a write, this reads "blocks 4 to 8 were not written".
        m_failure = QStringLiteral("Cancelled after block %1 of %2: blocks %3 to %2 were not %4.")
                        .arg(m_currentBlock)
                        .arg(m_numBlocks)
                        .arg(m_currentBlock + 1)
                        .arg(inFlight == ReadCountSent ? QStringLiteral("read") : QStringLiteral("written"));
        m_state = Ready;
        emit cancelled();
        if (m_state == Ready)
            finish();
        return false;
    }
    return true;
}

void BootLoaderInterface::on_bootLoader_versionReceived(int major, int minor, int readProtectDisableCnt,
                                                        int readProtectEnableCnt) {
    if (m_state != VersionRequested)
        return;
    m_timeoutTimer.stop();
    m_state = Ready;
    emit versionReceived(major, minor, readProtectDisableCnt, readProtectEnableCnt);
    m_cancel = false;
    emit ready();
}

// The request is sent while the arguments are evaluated, before m_state changes. A quick reply
// still finds the new state, because it waits in the event queue until the calling slot returns.
void BootLoaderInterface::await(State next, bool sent) {
    // Set even when the send failed, so that the failure text names the step that was being
    // attempted.
    m_state = next;
    if (!sent) {
        fail(QStringLiteral("The line to the board failed while %1.").arg(stepText()));
        return;
    }
    m_timeoutTimer.start();
}

QString BootLoaderInterface::stepText() const {
    const auto block = [this](const char* doing, int number, std::uint32_t address) {
        return QStringLiteral("%1 block %2 of %3 at address 0x%4")
            .arg(QLatin1String(doing))
            .arg(number)
            .arg(m_numBlocks)
            .arg(address, 8, 16, QLatin1Char('0'));
    };
    switch (m_state) {
    case Synchronizing:
        return QStringLiteral("entering its bootloader");
    case VersionRequested:
        return QStringLiteral("telling its bootloader's version");
    case EraseCommandSent:
    case EraseSelectionSent:
        return QStringLiteral("erasing its flash");
    case ReadCommandSent:
    case ReadAddressSent:
    case ReadCountSent:
        // The block in flight: the count goes up when its data arrives.
        return block("reading", m_currentBlock + 1, m_address);
    case WriteCommandSent:
    case WriteAddressSent:
        return block("writing", m_currentBlock + 1, m_address + static_cast<std::uint32_t>(m_offset));
    case WriteDataSent:
        // writeNextBlock() has already moved on, so both values are taken back: after the first
        // block the count is 1 and the offset 256, which gives block 1 at m_address.
        return block("writing", m_currentBlock,
                     m_address + static_cast<std::uint32_t>(m_offset - m_blockSize));
    case Closed:
    case Connected:
    case Ready:
        break;
    }
    return QStringLiteral("waiting");
}

void BootLoaderInterface::fail(const QString& reason) {
    m_failure = reason;
    shutDown();
}

void BootLoaderInterface::finish() {
    m_state = Ready;
    // Cleared before ready() is emitted, so that a late cancel does not stop an operation a
    // receiver starts from that signal.
    m_cancel = false;
    emit ready();
}

void BootLoaderInterface::shutDown() {
    // Closed comes first, so that replies still queued are ignored and receivers of closed()
    // already see the final state.
    m_state = Closed;
    m_bootLoader.closePort();
    emit closed();
}

} // namespace trenvik::bootloader
