#pragma once

#include <QIODevice>
#include <memory>

namespace tolvane::project::file {

// A gzip stream over another device (zlib, compression level 6). Opened for
// writing it compresses everything written and finishes the stream on close;
// opened for reading it inflates the whole stream at open, every member of
// it, so that a damaged, truncated or oversized stream fails `open` and
// `errorString` says why.
class GzipDevice : public QIODevice {
public:
    // Content larger than this is refused on reading: a small file must not
    // inflate into all of the memory.
    static constexpr qint64 defaultInflatedLimit = qint64(256) * 1024 * 1024;

    explicit GzipDevice(QIODevice* underlying, qint64 inflatedLimit = defaultInflatedLimit);
    ~GzipDevice() override;

    bool open(OpenMode mode) override;
    // Ends a written stream; false when its last bytes could not be written.
    bool finish();
    void close() override;
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

    // Whether the bytes start with the gzip magic number.
    static bool hasGzipMagic(const QByteArray& start);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool inflateAll();
    // Deflates the input (empty with `finish` to end the stream) and writes
    // the output to the underlying device.
    bool deflateAndWrite(const char* data, qint64 size, bool finish);

    struct Stream;
    QIODevice* const m_underlying;
    const qint64 m_inflatedLimit;
    std::unique_ptr<Stream> m_stream;
    QByteArray m_inflated;
    qint64 m_readPosition = 0;
};

} // namespace tolvane::project::file
