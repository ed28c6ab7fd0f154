#include "plugin/upload/IntelHex.h"

#include "util/Exception.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <utility>
#include <vector>
#include <optional>

namespace plugin::upload {

namespace {

unsigned upperAddress(const IntelHex::Record& record) {
    const std::vector<unsigned char>& data = record.getData();
    return (static_cast<unsigned>(data[0]) << 8) | data[1];
}

// Throws when two data records hold data for one address, naming the lowest
// such address: which of them an uploader should write is anybody's guess.
void refuseOverlaps(const IntelHex::RecordContainer& records) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
    for (const IntelHex::Record& record : records)
        if (record.getSize() > 0)
            ranges.emplace_back(record.getAddress(), std::uint64_t(record.getAddress()) + record.getSize());
    std::sort(ranges.begin(), ranges.end());
    std::uint64_t reached = 0;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        if (i > 0 && ranges[i].first < reached) {
            std::ostringstream address;
            address << "0x" << std::hex << std::setw(8) << std::setfill('0') << ranges[i].first;
            throw util::Exception("The data records overlap at address " + address.str() + ".");
        }
        reached = std::max(reached, ranges[i].second);
    }
}

} // namespace

IntelHex::IntelHex(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) {
        throw util::Exception("Error opening file.");
    }
    unsigned baseAddress = 0;
    unsigned linesRead = 0;
    std::string line;
    // Reading past the last line yields one empty line, which fails as too short:
    // so does an empty file, and a file whose last line ends without an
    // end-of-file record.
    while (!stream.eof()) {
        std::getline(stream, line);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::optional<Record> record;
        try {
            record.emplace(line, baseAddress);
        } catch (const util::Exception& e) {
            throw util::Exception("Line " + std::to_string(linesRead) + ": " + e.what());
        }
        ++linesRead;
        switch (record->getType()) {
        case Record::EndOfFile:
            refuseOverlaps(m_records);
            return;
        case Record::ExtendedLinearAddress:
            baseAddress = upperAddress(*record) << 16;
            break;
        case Record::ExtendedSegmentAddress:
            baseAddress = upperAddress(*record) << 4;
            break;
        case Record::Data:
            m_records.push_back(std::move(*record));
            break;
        case Record::StartSegmentAddress:
        case Record::StartLinearAddress:
            // The entry point is no part of the memory image.
            break;
        }
    }
    throw util::Exception("'End Of File' record not found.");
}

} // namespace plugin::upload
