#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace trenvik::bootloader {

// One Intel HEX record, decoded.
struct HexRecord {
    int length = 0;
    std::uint16_t address = 0;
    int type = 0;
    QByteArray data;
};

// Reads Intel HEX text into one contiguous image and the address of its first
// byte (-1 when the text holds no data: no data record with a byte in it).
// The address is 64 bits wide so that every 32-bit address, 0xFFFFFFFF
// included, is told from "no data". Records are placed at their addresses;
// gaps are filled with 0xFF, the value of erased flash. False, with the
// problem (its line, and for records that overlap the first address two of
// them write), on any malformed line, a record type other than data (00),
// end of file (01), extended linear address (04) and start linear address
// (05), and records that write one address twice; the image must then not
// be used.
bool parseHexImage(const QByteArray& text, QByteArray& image, qint64& startAddress, QString& problem);
// The image at `startAddress` as Intel HEX text: 16-byte data records, an
// extended linear address record before each 64 KiB segment, CR LF line ends.
QByteArray toHexImage(const QByteArray& image, unsigned startAddress);

// The bytes of one record line; false when it is not well formed.
bool parseHexLine(const QString& line, QByteArray& bytes);
bool decodeHexRecord(const QByteArray& bytes, HexRecord& record);
// The record's line text, its checksum appended.
QByteArray encodeHexRecord(const QByteArray& bytes);

} // namespace trenvik::bootloader
