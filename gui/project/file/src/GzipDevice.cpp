#include "tolvane/project/file/GzipDevice.h"

#include "util/WholeWrite.h"

#include <cstring>
#include <zlib.h>

namespace tolvane::project::file {

namespace {

// zlib's window bits with 16 added: a gzip header and trailer, not zlib's own.
constexpr int gzipWindowBits = 15 + 16;
constexpr int gzipCompressionLevel = 6;
constexpr int gzipMemoryLevel = 8;
constexpr qint64 gzipChunkSize = 65500;

} // namespace

struct GzipDevice::Stream {
    z_stream z{};
    bool deflating = false;
};

GzipDevice::GzipDevice(QIODevice* underlying, qint64 inflatedLimit)
    : m_underlying(underlying), m_inflatedLimit(inflatedLimit) {}

GzipDevice::~GzipDevice() {
    close();
}

bool GzipDevice::hasGzipMagic(const QByteArray& start) {
    return start.size() >= 2 && static_cast<unsigned char>(start[0]) == 0x1f &&
           static_cast<unsigned char>(start[1]) == 0x8b;
}

bool GzipDevice::open(OpenMode mode) {
    const OpenMode direction = mode & ReadWrite;
    if (direction != ReadOnly && direction != WriteOnly) {
        setErrorString(QStringLiteral("A gzip stream is either read or written"));
        return false;
    }
    if (!m_underlying->isOpen() && !m_underlying->open(direction)) {
        setErrorString(m_underlying->errorString());
        return false;
    }
    if (direction == ReadOnly) {
        if (!inflateAll())
            return false;
        m_readPosition = 0;
        return QIODevice::open(ReadOnly);
    }
    m_stream = std::make_unique<Stream>();
    if (deflateInit2(&m_stream->z, gzipCompressionLevel, Z_DEFLATED, gzipWindowBits, gzipMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        m_stream.reset();
        setErrorString(QStringLiteral("The compressor could not start"));
        return false;
    }
    m_stream->deflating = true;
    return QIODevice::open(WriteOnly);
}

bool GzipDevice::finish() {
    if (!isOpen())
        return false;
    bool written = true;
    if (m_stream && m_stream->deflating) {
        written = deflateAndWrite(nullptr, 0, true);
        deflateEnd(&m_stream->z);
    }
    m_stream.reset();
    m_inflated.clear();
    QIODevice::close();
    return written;
}

void GzipDevice::close() {
    finish();
}

qint64 GzipDevice::bytesAvailable() const {
    return m_inflated.size() - m_readPosition + QIODevice::bytesAvailable();
}

qint64 GzipDevice::readData(char* data, qint64 maxSize) {
    const qint64 count = std::min(maxSize, qint64(m_inflated.size()) - m_readPosition);
    if (count <= 0)
        return -1;
    std::copy_n(m_inflated.constData() + m_readPosition, count, data);
    m_readPosition += count;
    return count;
}

qint64 GzipDevice::writeData(const char* data, qint64 size) {
    return deflateAndWrite(data, size, false) ? size : -1;
}

bool GzipDevice::deflateAndWrite(const char* data, qint64 size, bool finish) {
    z_stream& z = m_stream->z;
    char output[gzipChunkSize];
    qint64 done = 0;
    do {
        // zlib counts in 32 bits: feed a large write in parts.
        const qint64 part = std::min<qint64>(size - done, gzipChunkSize);
        z.next_in = data ? reinterpret_cast<Bytef*>(const_cast<char*>(data + done)) : nullptr;
        z.avail_in = static_cast<uInt>(part);
        done += part;
        const int flush = finish && done == size ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef*>(output);
            z.avail_out = static_cast<uInt>(gzipChunkSize);
            result = deflate(&z, flush);
            if (result == Z_STREAM_ERROR) {
                setErrorString(QStringLiteral("The compressor failed"));
                return false;
            }
            const qint64 produced = gzipChunkSize - z.avail_out;
            if (produced > 0 && !util::writeWhole(*m_underlying, output, produced)) {
                setErrorString(m_underlying->errorString());
                return false;
            }
        } while (z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    } while (done < size);
    return true;
}

// gzip allows members one after another; their contents make the file's.
// Bytes after the last member that begin no member are passed over, as gzip
// itself passes over them.
bool GzipDevice::inflateAll() {
    z_stream z{};
    if (inflateInit2(&z, gzipWindowBits) != Z_OK) {
        setErrorString(QStringLiteral("The decompressor could not start"));
        return false;
    }
    m_inflated.clear();
    char input[gzipChunkSize];
    char output[gzipChunkSize];
    bool ok = true;
    bool memberEnded = false;
    while (ok) {
        // A member's end needs the next two bytes to tell whether another follows.
        if (z.avail_in == 0 || (memberEnded && z.avail_in < 2)) {
            const qint64 kept = z.avail_in;
            if (kept > 0)
                std::memmove(input, z.next_in, std::size_t(kept));
            const qint64 read = m_underlying->read(input + kept, gzipChunkSize - kept);
            if (read < 0) {
                setErrorString(m_underlying->errorString());
                ok = false;
                break;
            }
            z.next_in = reinterpret_cast<Bytef*>(input);
            z.avail_in = static_cast<uInt>(kept + read);
            if (read == 0) {
                if (memberEnded)
                    break;
                setErrorString(QStringLiteral("The compressed data ends early"));
                ok = false;
                break;
            }
        }
        if (memberEnded) {
            if (!hasGzipMagic(QByteArray::fromRawData(reinterpret_cast<const char*>(z.next_in), 2)))
                break;
            inflateReset(&z);
            memberEnded = false;
        }
        z.next_out = reinterpret_cast<Bytef*>(output);
        z.avail_out = static_cast<uInt>(gzipChunkSize);
        const int result = inflate(&z, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
            setErrorString(QStringLiteral("The compressed data is damaged"));
            ok = false;
            break;
        }
        const qint64 produced = gzipChunkSize - z.avail_out;
        if (m_inflated.size() + produced > m_inflatedLimit) {
            setErrorString(
                QStringLiteral("The content is larger than %1 MB").arg(m_inflatedLimit / (1024 * 1024)));
            ok = false;
            break;
        }
        m_inflated.append(output, produced);
        memberEnded = result == Z_STREAM_END;
    }
    inflateEnd(&z);
    if (!ok)
        m_inflated.clear();
    return ok;
}

} // namespace tolvane::project::file
