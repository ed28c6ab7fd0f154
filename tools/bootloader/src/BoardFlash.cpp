#include "trenvik/bootloader/BoardFlash.h"

namespace trenvik::bootloader {

namespace {

QString flashAddressText(qint64 address) {
    return QStringLiteral("0x%1").arg(address, 8, 16, QLatin1Char('0'));
}

} // namespace

QString imageOutsideBoardFlash(qint64 startAddress, qint64 size) {
    const qint64 flashEnd = qint64(boardFlashStart) + boardFlashSize;
    if (startAddress >= boardFlashStart && size <= flashEnd - startAddress)
        return QString();
    return QStringLiteral("The image of %1 bytes at address %2 does not lie inside the board's flash "
                          "(%3 to %4).")
        .arg(size)
        .arg(flashAddressText(startAddress), flashAddressText(boardFlashStart), flashAddressText(flashEnd - 1));
}

} // namespace trenvik::bootloader
