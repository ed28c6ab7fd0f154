#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace trenvik::bootloader {

// The longest file that can hold an image of the board's flash: the flash
// itself, or its HEX text written one byte a record.
qint64 imageFileSizeLimit(bool hex);

enum class ImageFileReading { read, refused, cancelled };

// Reads an image file the uploaders are to write to the board, no further
// than imageFileSizeLimit: a device such as /dev/zero, or a huge file, must
// not fill the memory. A file that is no regular file (a FIFO) is read as
// its writer writes it, until it closes it, or until `cancel` (a file
// descriptor, -1 for none) turns readable. Refused, with a sentence that
// names the file and the reason, when it cannot be opened or read or is
// longer than the limit.
ImageFileReading readImageFile(const QString& fileName, bool hex, int cancel, QByteArray& bytes,
                               QString& problem);

// Why the image read from the file, `size` bytes for `startAddress`, cannot
// be written to the board, as a sentence naming the file: it holds no data,
// it does not lie inside the board's flash, or it does not start at a word;
// empty when it can.
QString uploadImageProblem(const QString& fileName, qint64 startAddress, qint64 size);

} // namespace trenvik::bootloader
