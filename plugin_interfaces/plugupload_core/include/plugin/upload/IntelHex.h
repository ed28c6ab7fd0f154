#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace plugin::upload {

// A board image read from an Intel HEX file: its data records with absolute
// addresses, in file order. Uploaders program memory record by record.
class IntelHex {
public:
    // One line of the file.
    class Record {
    public:
        enum Type {
            Data = 0,
            EndOfFile = 1,
            ExtendedSegmentAddress = 2,
            StartSegmentAddress = 3,
            ExtendedLinearAddress = 4,
            StartLinearAddress = 5
        };

        // Parses one line without its line end; the record's address is
        // `baseAddress` plus its 16-bit offset. Throws util::Exception.
        Record(const std::string& line, unsigned baseAddress);

        unsigned getSize() const { return m_size; }
        unsigned getAddress() const { return m_address; }
        Type getType() const { return m_type; }
        const std::vector<unsigned char>& getData() const { return m_data; }

    private:
        unsigned m_size;
        unsigned m_address;
        Type m_type;
        std::vector<unsigned char> m_data;
    };

    using RecordContainer = std::vector<Record>;

    // Reads the whole file up to its end-of-file record. Throws util::Exception,
    // also when two data records hold data for one address.
    explicit IntelHex(const std::filesystem::path& file);

    const RecordContainer& getRecords() const { return m_records; }

    static const Record& RecordFromIterator(RecordContainer::const_iterator it) { return *it; }

private:
    RecordContainer m_records;
};

} // namespace plugin::upload
