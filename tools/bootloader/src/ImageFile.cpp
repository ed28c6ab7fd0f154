#include "trenvik/bootloader/ImageFile.h"

#include "trenvik/bootloader/BoardFlash.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace trenvik::bootloader {

namespace {

QString imageFileInQuotes(const QString& fileName) {
    return QLatin1Char('"') + fileName + QLatin1Char('"');
}

QString imageFileError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

qint64 imageFileSizeLimit(bool hex) {
    return hex ? 16 * qint64(boardFlashSize) : qint64(boardFlashSize);
}

ImageFileReading readImageFile(const QString& fileName, bool hex, int cancel, QByteArray& bytes,
                               QString& problem) {
    bytes.clear();
    problem.clear();
    const QString named = QStringLiteral("File ") + imageFileInQuotes(fileName);
    // Without waiting for a writer: a FIFO opens at once and is waited for
    // below, where a cancel is heard.
    const int descriptor =
        ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        problem = named + QStringLiteral(" could not be opened for reading: %1.").arg(imageFileError(errno));
        return ImageFileReading::refused;
    }
    const qint64 limit = imageFileSizeLimit(hex);
    ImageFileReading result = ImageFileReading::read;
    char buffer[65536];
    for (;;) {
        pollfd waited[2] = {{descriptor, POLLIN, 0}, {cancel, POLLIN, 0}};
        if (::poll(waited, cancel >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR)
                continue;
            problem = named + QStringLiteral(" could not be read: %1.").arg(imageFileError(errno));
            result = ImageFileReading::refused;
            break;
        }
        if (cancel >= 0 && (waited[1].revents & POLLIN)) {
            result = ImageFileReading::cancelled;
            break;
        }
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (count < 0) {
            problem = named + QStringLiteral(" could not be read: %1.").arg(imageFileError(errno));
            result = ImageFileReading::refused;
            break;
        }
        if (count == 0)
            break;
        bytes.append(buffer, count);
        if (bytes.size() > limit) {
            problem = named + QStringLiteral(" is larger than any image of the board's flash (%1 bytes) can be.")
                                  .arg(boardFlashSize);
            result = ImageFileReading::refused;
            break;
        }
    }
    ::close(descriptor);
    if (result != ImageFileReading::read)
        bytes.clear();
    return result;
}

QString uploadImageProblem(const QString& fileName, qint64 startAddress, qint64 size) {
    const QString named = QStringLiteral("File ") + imageFileInQuotes(fileName);
    // An empty image would leave an erased board behind with nothing written.
    if (size == 0)
        return named + QStringLiteral(" holds no data to upload.");
    if (const QString outside = imageOutsideBoardFlash(startAddress, size); !outside.isEmpty())
        return named + QStringLiteral(": ") + outside;
    // The bootloader writes whole words.
    if (startAddress % 4 != 0)
        return named + QStringLiteral(" starts at address 0x%1, which is not a multiple of four.")
                           .arg(startAddress, 8, 16, QLatin1Char('0'));
    return QString();
}

} // namespace trenvik::bootloader
