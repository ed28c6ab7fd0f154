#include "trenvik/bootloader/BoardFlash.h"

namespace trenvik::bootloader {

namespace {

QString flashAddressText(qint64 address) {
    return QStringLiteral("0x%1").arg(address, 8, 16, QLatin1Char('0'));
}

// "<what> of N bytes at address A does not lie inside the board's flash (..)"
// when it does not; empty when it does.
QString rangeOutsideBoardFlash(const char* what, qint64 startAddress, qint64 size) {
    const qint64 flashEnd = qint64(boardFlashStart) + boardFlashSize;
    if (startAddress >= boardFlashStart && size <= flashEnd - startAddress)
        return QString();
    return QStringLiteral("%1 of %2 bytes at address %3 does not lie inside the board's flash (%4 to %5).")
        .arg(QLatin1String(what))
        .arg(size)
        .arg(flashAddressText(startAddress), flashAddressText(boardFlashStart), flashAddressText(flashEnd - 1));
}

} // namespace

QString imageOutsideBoardFlash(qint64 startAddress, qint64 size) {
    return rangeOutsideBoardFlash("The image", startAddress, size);
}

QString downloadOutsideBoardFlash(qint64 startAddress, qint64 size) {
    return rangeOutsideBoardFlash("The memory to download", startAddress, size);
}

} // namespace trenvik::bootloader
