/*
 * Converts between Intel HEX text and a flat image of flash bytes. Reading checks and decodes the
 * text line by line, gathers the data with its full addresses, and builds the image only after the
 * lines have been accepted, so records may come in any address order. Writing cuts the image into
 * short records and states the upper half of the address wherever it changes. The functions keep
 * no state between calls; parseHexImage() reports a failure through its problem text and leaves
 * the image empty and the address at -1.
 */
#include "trenvik/bootloader/HexImage.h"

#include <QList>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace trenvik::bootloader {

namespace {

constexpr int hexDataRecord = 0x00;
constexpr int hexEndOfFileRecord = 0x01;
constexpr int hexExtendedLinearAddressRecord = 0x04;
constexpr int hexStartLinearAddressRecord = 0x05;
constexpr int hexRecordBytesPerLine = 16;
constexpr std::uint32_t hexSegmentSize = 0x10000;
// The widest image a HEX text may span (first to last byte); the board's
// flash is far smaller, and a wider span would only allocate memory.
constexpr std::uint64_t hexMaximumImageSpan = 16u * 1024u * 1024u;
// No data, address 0, type 01, and checksum FF because 01 + FF = 0x100. The reader compares whole
// lines with this text and the writer emits it as it stands.
constexpr char hexEndOfFileLine[] = ":00000001FF";

// Value of one hexadecimal digit, -1 for any other character.
int hexDigitValue(QChar character) {
    const char16_t c = character.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

// Takes a full address and uses its upper 16 bits: 0x08000000 gives ":020000040800F2".
QByteArray hexExtendedLinearAddress(std::uint32_t segment) {
    QByteArray bytes;
    bytes.append(char(0x02))
        .append(char(0x00))
        .append(char(0x00))
        .append(char(hexExtendedLinearAddressRecord));
    bytes.append(char((segment >> 24) & 0xFF)).append(char((segment >> 16) & 0xFF));
    return encodeHexRecord(bytes) + "\r\n";
}

// A record's data at its full address, and the line it came from.
struct HexPlacedData {
    // 64 bits wide so that address plus size cannot wrap: two bytes at 0xFFFFFFFF end at
    // 0x100000001, which the range check can then see.
    std::uint64_t address;
    QByteArray data;
    int line;
};

QString hexAddressText(std::uint64_t address) {
    return QStringLiteral("0x%1").arg(address, 8, 16, QLatin1Char('0'));
}

// The names of the record types the reader does not take.
QString hexRecordTypeName(int type) {
    switch (type) {
    case 0x02:
        return QStringLiteral(" (extended segment address)");
    case 0x03:
        return QStringLiteral(" (start segment address)");
    default:
        return QString();
    }
}

// Lays the records over one image of erased (0xFF) bytes; records that
// write one address twice are refused, naming the lowest such address.
bool hexAssembleImage(std::vector<HexPlacedData>& records, QByteArray& image, qint64& startAddress,
                      QString& problem) {
    // No data is not an error: the empty image and the -1 set by parseHexImage() stay as they are.
    if (records.empty())
        return true;
    // Stable, so that records with the same address keep their order in the text and the message
    // names the earliest two.
    std::stable_sort(records.begin(), records.end(), [](const HexPlacedData& a, const HexPlacedData& b) {
        return a.address < b.address;
    });
    // The record whose data ends highest so far. With the records sorted, one that begins below
    // that end overlaps it: 16 bytes at 0x100 reach 0x110, so a record at 0x108 is refused and one
    // at 0x110 is accepted.
    const HexPlacedData* furthest = &records.front();
    for (const HexPlacedData& record : records) {
        const std::uint64_t reached = furthest->address + std::uint64_t(furthest->data.size());
        // The first record is its own furthest and would otherwise count as overlapping itself.
        if (&record != furthest && record.address < reached) {
            // Address order need not be line order, so the two line numbers are sorted for the
            // message.
            const auto [first, second] = std::minmax(furthest->line, record.line);
            problem = QStringLiteral("lines %1 and %2 both hold data for address %3: the records overlap")
                          .arg(first)
                          .arg(second)
                          .arg(hexAddressText(record.address));
            return false;
        }
        if (record.address + std::uint64_t(record.data.size()) > reached)
            furthest = &record;
    }
    const std::uint64_t first = records.front().address;
    const std::uint64_t end = furthest->address + std::uint64_t(furthest->data.size());
    // An end of exactly 2^32 is allowed: the last byte then lies at 0xFFFFFFFF.
    if (end > (std::uint64_t(1) << 32)) {
        problem = QStringLiteral("line %1 holds data past the end of the 32-bit address space").arg(furthest->line);
        return false;
    }
    // Checked before the allocation, since a few bytes can span a lot: one record at 0x08000000
    // and one at 0x20000000 would need about 400 MB of filler.
    if (end - first > hexMaximumImageSpan) {
        problem = QStringLiteral("the data spans %1 bytes, from %2 to %3, far more than any flash holds")
                      .arg(end - first)
                      .arg(hexAddressText(first), hexAddressText(end - 1));
        return false;
    }
    // Sized from the lowest to the highest address in use, so each record fits at its distance
    // from the first: with a start of 0x08000000, data for 0x08000010 goes to offset 16.
    image = QByteArray(qsizetype(end - first), char(0xFF));
    for (const HexPlacedData& record : records)
        std::copy(record.data.begin(), record.data.end(), image.begin() + qsizetype(record.address - first));
    startAddress = qint64(first);
    return true;
}

} // namespace

bool parseHexLine(const QString& line, QByteArray& bytes) {
    bytes.clear();
    // A colon and whole pairs make an odd length, which also keeps line[i + 1] in range below. The
    // shortest record has 11 characters: the colon and five bytes for count, address (two), type
    // and checksum.
    if (!line.startsWith(u':') || line.size() <= 10 || line.size() % 2 == 0)
        return false;
    unsigned sum = 0;
    for (qsizetype i = 1; i < line.size(); i += 2) {
        const int high = hexDigitValue(line[i]);
        const int low = hexDigitValue(line[i + 1]);
        if (high < 0 || low < 0) {
            bytes.clear();
            return false;
        }
        const int value = high * 16 + low;
        bytes.append(char(value));
        sum += unsigned(value);
    }
    // The sum includes the checksum byte, which brings it to a multiple of 256. That byte stays in
    // the result, and decodeHexRecord() counts on it being there.
    if (sum % 256 != 0) {
        bytes.clear();
        return false;
    }
    return true;
}

// Expects the bytes as parseHexLine() leaves them and does not check the sum again. On false the
// record may be partly filled.
bool decodeHexRecord(const QByteArray& bytes, HexRecord& record) {
    if (bytes.size() < 5)
        return false;
    const auto byteAt = [&bytes](qsizetype i) { return std::uint8_t(bytes[i]); };
    record.length = byteAt(0);
    // Five bytes surround the data, so a record of 16 data bytes has to be 21 bytes long.
    if (record.length != bytes.size() - 5)
        return false;
    record.address = std::uint16_t(byteAt(1) << 8 | byteAt(2));
    record.type = byteAt(3);
    record.data = bytes.mid(4, record.length);
    return true;
}

// Takes count, address, type and data without a checksum, and does not check that the count
// matches the data.
QByteArray encodeHexRecord(const QByteArray& bytes) {
    QByteArray line(":");
    unsigned sum = 0;
    for (char byte : bytes) {
        sum += std::uint8_t(byte);
        // The cast keeps bytes from 0x80 up from being formatted as negative numbers where char is
        // signed.
        line += QByteArray::number(std::uint8_t(byte), 16).rightJustified(2, '0').toUpper();
    }
    // The checksum brings the sum to a multiple of 256: a sum of 0x0E gives F2. The outer
    // remainder turns 0x100 into 00 when the sum is already a multiple.
    line += QByteArray::number((0x100 - sum % 0x100) % 0x100, 16).rightJustified(2, '0').toUpper();
    return line;
}

bool parseHexImage(const QByteArray& text, QByteArray& image, qint64& startAddress, QString& problem) {
    image.clear();
    startAddress = -1;
    problem.clear();
    if (text.isEmpty()) {
        problem = QStringLiteral("the file is empty");
        return false;
    }
    QList<QByteArray> lines = text.split('\n');
    // A final line end closes the last line; it does not open a blank one.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();

    std::vector<HexPlacedData> records;
    // Upper half of the address for the data records that follow, until the next record of type
    // 04. Text without such a record is placed from address 0 up.
    std::uint32_t upper = 0;
    int number = 0;
    // Captures the line number by reference, so the message names the line being read; the reason
    // has to continue the words "line N".
    const auto refuse = [&](const QString& why) {
        problem = QStringLiteral("line %1 %2").arg(number).arg(why);
        return false;
    };
    for (QByteArray line : lines) {
        ++number;
        if (line.endsWith('\r'))
            line.chop(1);
        // Ends the reading; lines after this one are not looked at.
        if (line.compare(hexEndOfFileLine, Qt::CaseInsensitive) == 0)
            break;
        QByteArray bytes;
        HexRecord record;
        if (line.isEmpty())
            return refuse(QStringLiteral("is blank"));
        if (!parseHexLine(QString::fromLatin1(line), bytes))
            return refuse(QStringLiteral("is no Intel HEX record (a colon, then pairs of hexadecimal digits "
                                         "whose sum ends in 00)"));
        if (!decodeHexRecord(bytes, record))
            return refuse(QStringLiteral("has a byte count that does not match its length"));
        switch (record.type) {
        // The low 16 bits of upper are zero, so the OR acts as an addition: 0x08010000 with record
        // address 0x0020 gives 0x08010020.
        case hexDataRecord:
            // A record without bytes places nothing: it neither starts the
            // image nor widens it.
            if (!record.data.isEmpty())
                records.push_back({std::uint64_t(upper | record.address), record.data, number});
            break;
        case hexExtendedLinearAddressRecord:
            // The length has to be tested before data[0] and data[1] are read.
            if (record.length != 2 || record.address != 0)
                return refuse(QStringLiteral("is an extended linear address record (04) without two data "
                                             "bytes at address 0000"));
            // Data bytes 08 01 give 0x08010000. The casts to an unsigned byte prevent sign
            // extension from spoiling the upper bits.
            upper = (std::uint32_t(std::uint8_t(record.data[0])) << 24) |
                    (std::uint32_t(std::uint8_t(record.data[1])) << 16);
            break;
        // Accepted but dropped: a start address for execution has no place in the image.
        case hexStartLinearAddressRecord:
            break;
        // Reached only by a record of type 01 that differs from the usual line, for instance in
        // its address, because the usual one has already ended the loop.
        case hexEndOfFileRecord:
            return refuse(QStringLiteral("is an end-of-file record (01) in another form than \"%1\"")
                              .arg(QLatin1String(hexEndOfFileLine)));
        default:
            return refuse(QStringLiteral("holds a record of type %1%2, which this reader does not take "
                                         "(only 00, 01, 04 and 05)")
                              .arg(record.type, 2, 16, QLatin1Char('0'))
                              .arg(hexRecordTypeName(record.type)));
        }
    }
    if (!hexAssembleImage(records, image, startAddress, problem)) {
        image.clear();
        startAddress = -1;
        return false;
    }
    return true;
}

// As an example, 40 bytes at 0x0800FFF8 give an address record for 0x0800, 8 bytes up to the
// segment's end, an address record for 0x0801, two records of 16 bytes and the end-of-file line.
// An empty image gives the end-of-file line alone.
QByteArray toHexImage(const QByteArray& image, unsigned startAddress) {
    QByteArray text;
    std::uint32_t address = startAddress;
    std::uint32_t segment = address & 0xFFFF0000u;
    if (!image.isEmpty())
        text += hexExtendedLinearAddress(segment);
    qsizetype offset = 0;
    while (offset < image.size()) {
        if ((address & 0xFFFF0000u) != segment) {
            segment = address & 0xFFFF0000u;
            text += hexExtendedLinearAddress(segment);
        }
        // A record never crosses into the next 64 KiB segment: its 16-bit
        // address field could not say so.
        const qsizetype toSegmentEnd = qsizetype(hexSegmentSize - (address & 0xFFFFu));
        const qsizetype count =
            std::min({qsizetype(hexRecordBytesPerLine), image.size() - offset, toSegmentEnd});
        QByteArray bytes;
        bytes.append(char(count)).append(char((address >> 8) & 0xFF)).append(char(address & 0xFF));
        bytes.append(char(hexDataRecord)).append(image.mid(offset, count));
        text += encodeHexRecord(bytes) + "\r\n";
        offset += count;
        address += std::uint32_t(count);
    }
    text += QByteArray(hexEndOfFileLine) + "\r\n";
    return text;
}

} // namespace trenvik::bootloader
