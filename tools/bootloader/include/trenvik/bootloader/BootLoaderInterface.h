#pragma once

#include "trenvik/bootloader/SerialBootLoader.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <memory>

namespace trenvik::bootloader {

// The board's flash operations (erase, write, read back) as a state machine
// over the bootloader's replies. Every call returns at once; each step waits
// for the board under a time-out (a second unless set otherwise) and the end
// of an operation is a signal. All calls, slots and signals belong to the
// owning thread.
class BootLoaderInterface : public QObject {
    Q_OBJECT

public:
    enum State {
        Closed = 0,
        Connected = 1,
        Synchronizing = 2,
        Ready = 3,
        VersionRequested = 4,
        ReadCommandSent = 5,
        ReadAddressSent = 6,
        ReadCountSent = 7,
        EraseCommandSent = 8,
        EraseSelectionSent = 9,
        WriteCommandSent = 10,
        WriteAddressSent = 11,
        WriteDataSent = 12
    };

    // How long a step waits for the board, unless set otherwise.
    static constexpr std::chrono::milliseconds defaultStepTimeout{1000};

    explicit BootLoaderInterface(
        std::shared_ptr<orvocom::com::USBXpressBackend> backend = orvocom::com::USBXpressBackend::system(),
        QObject* parent = nullptr);
    ~BootLoaderInterface() override;

    int findDevices();
    bool openDevice(int index);
    bool openDeviceNumber(int number);
    bool isConnected() const;
    // Into the bootloader (answered by ready(), or closed() and timeout()) or
    // into the application.
    bool reset(bool bootloader);
    void getVersion();
    bool erase();
    bool readMemory(unsigned address, int blockSize, int numBlocks);
    // Refused for an empty image or a start address that is not a multiple
    // of four.
    bool upload(QByteArray image, unsigned address);
    State state() const { return m_state; }
    // Why the last operation ended before it completed, as a sentence that
    // names its step and block: the board refused it, did not answer in
    // time, the line failed, or it was cancelled; empty when it completed.
    // Set before closed() or cancelled() is emitted.
    const QString& failure() const { return m_failure; }
    // How long each step from now on waits for the board.
    void setStepTimeout(std::chrono::milliseconds timeout);

signals:
    void cancelled();
    void closed();
    void ready();
    void timeout();
    void versionReceived(int major, int minor, int readProtectDisableCnt, int readProtectEnableCnt);
    void imageReceived(QByteArray image);
    void rawBlockReceived(QByteArray block);
    void loadStart(int numBlocks);
    void loadProgress(int currentBlock);

public slots:
    void close();
    void cancel();
    void on_timeoutTimer_timeout();
    void on_bootLoader_ackReceived();
    void on_bootLoader_nackReceived();
    void on_bootLoader_dataBlockReceived(QByteArray block);
    void on_bootLoader_versionReceived(int major, int minor, int readProtectDisableCnt,
                                       int readProtectEnableCnt);

private:
    // Enters `next`, whose request was just sent, and starts the time-out;
    // a request that could not be sent ends the connection instead.
    void await(State next, bool sent);
    // The step the state stands for ("writing block 3 of 8 at address
    // 0x08000200").
    QString stepText() const;
    // Ends the connection for the reason given, with the step it stopped.
    void fail(const QString& reason);
    // Sends the next block of the image.
    void writeNextBlock();
    // After a block of a read or write (`inFlight`): reports progress and
    // ends the operation when it is complete or cancelled; true when the next
    // block is to be requested.
    bool nextBlockWanted(State inFlight);
    // Ends an operation: back in Ready with ready().
    void finish();
    // Ends the connection: Closed, port closed, closed().
    void shutDown();

    SerialBootLoader m_bootLoader;
    QTimer m_timeoutTimer;
    State m_state = Closed;
    QByteArray m_image;
    int m_currentBlock = 0;
    int m_numBlocks = 0;
    std::uint32_t m_address = 0;
    int m_offset = 0;
    int m_blockSize = 0;
    bool m_cancel = false;
    QString m_failure;
};

} // namespace trenvik::bootloader
