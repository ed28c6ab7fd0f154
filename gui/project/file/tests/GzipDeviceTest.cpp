// The gzip device reads what the system's gzip wrote, member by member, as
// zcat does, and keeps its bound on the inflated size.

#include "tolvane/project/file/GzipDevice.h"

#include "testing/ExternalCommand.h"
#include "testing/TemporaryDirectory.h"

#include <QBuffer>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

using tolvane::project::file::GzipDevice;

// One gzip member of the text, by the system's gzip.
std::string gzipped(const std::string& text) {
    const testing_support::TemporaryDirectory directory;
    const auto plain = directory.file("plain", text);
    const auto packed = testing_support::runProcess("gzip", {"-6", "-c", plain.string()});
    EXPECT_EQ(packed.exitCode, 0) << packed.errors;
    return packed.output;
}

struct DeviceRead {
    bool opened = false;
    QByteArray content;
    QString error;
};

DeviceRead readThroughDevice(const std::string& packed, qint64 limit = GzipDevice::defaultInflatedLimit) {
    QByteArray bytes = QByteArray::fromStdString(packed);
    QBuffer buffer(&bytes);
    GzipDevice gzip(&buffer, limit);
    DeviceRead result;
    result.opened = gzip.open(QIODevice::ReadOnly);
    result.content = result.opened ? gzip.readAll() : QByteArray();
    result.error = gzip.errorString();
    return result;
}

// zcat's reading of the same bytes, the reference.
std::string zcat(const testing_support::TemporaryDirectory& directory, const std::string& packed) {
    const auto file = directory.file("packed.gz", packed);
    return testing_support::runProcess("zcat", {file.string()}).output;
}

struct MemberCase {
    const char* what;
    std::string packed;
};

// Bytes that do not compress, so that the compressed size follows the text's.
std::string noise(std::size_t size) {
    std::string text(size, '\0');
    std::uint32_t state = 12345;
    for (char& c : text) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return text;
}

// A member of noise whose compressed end falls `beforeReadEnd` bytes before
// the end of one of the device's reads, so that the next member's header
// begins in the next read.
std::string memberEndingBeforeARead(qint64 beforeReadEnd) {
    const qint64 readSize = 65500;
    const qint64 wanted = (readSize - beforeReadEnd) % readSize;
    std::size_t size = 100000;
    std::string packed = gzipped(noise(size));
    for (int attempt = 0; attempt < 4 && qint64(packed.size()) % readSize != wanted; ++attempt) {
        size += std::size_t((wanted - qint64(packed.size()) % readSize + readSize) % readSize);
        packed = gzipped(noise(size));
    }
    EXPECT_EQ(qint64(packed.size()) % readSize, wanted);
    return packed;
}

TEST(GzipDevice, ReadsEveryMemberAsZcatDoes) {
    const testing_support::TemporaryDirectory directory;
    const std::vector<MemberCase> cases = {
        {"one member", gzipped("<md:model/>")},
        {"two members", gzipped("<md:mo") + gzipped("del/>")},
        {"three members, one empty", gzipped("first ") + gzipped("") + gzipped("third")},
        {"the next member begins a read", memberEndingBeforeARead(0) + gzipped("next")},
        {"the next member's magic split over two reads", memberEndingBeforeARead(1) + gzipped("next")},
        {"the next member's header split over two reads", memberEndingBeforeARead(5) + gzipped("next")},
    };
    for (const MemberCase& c : cases) {
        const DeviceRead read = readThroughDevice(c.packed);
        ASSERT_TRUE(read.opened) << c.what << ": " << read.error.toStdString();
        const std::string reference = zcat(directory, c.packed);
        EXPECT_EQ(read.content.size(), qsizetype(reference.size())) << c.what;
        EXPECT_TRUE(read.content.toStdString() == reference) << c.what;
    }
}

TEST(GzipDevice, RefusesADamagedOrOversizedMemberAfterAGoodOne) {
    const std::string first = gzipped("whole");
    std::string damagedSecond = gzipped("second member");
    damagedSecond[damagedSecond.size() / 2] ^= 0x55;
    const struct {
        const char* what;
        std::string packed;
        qint64 limit;
        const char* error;
    } cases[] = {
        {"a damaged second member", first + damagedSecond, GzipDevice::defaultInflatedLimit, "damaged"},
        {"a cut second member", first + damagedSecond.substr(0, 12), GzipDevice::defaultInflatedLimit,
         "ends early"},
        {"members larger together than the bound",
         gzipped(std::string(600, 'a')) + gzipped(std::string(600, 'b')), 1000, "larger than"},
    };
    for (const auto& c : cases) {
        const DeviceRead read = readThroughDevice(c.packed, c.limit);
        EXPECT_FALSE(read.opened) << c.what;
        EXPECT_TRUE(read.error.contains(QString::fromLatin1(c.error)))
            << c.what << ": " << read.error.toStdString();
    }
}

// Bytes after the last member that start no member are not the project's:
// they are passed over, as zcat passes over them.
TEST(GzipDevice, PassesOverBytesAfterTheLastMember) {
    const testing_support::TemporaryDirectory directory;
    for (const std::string& trailer :
         {std::string(1, '\0'), std::string(512, '\0'), std::string("garbage")}) {
        const std::string packed = gzipped("content") + trailer;
        const DeviceRead read = readThroughDevice(packed);
        ASSERT_TRUE(read.opened) << read.error.toStdString();
        EXPECT_EQ(read.content.toStdString(), "content");
        EXPECT_EQ(read.content.toStdString(), zcat(directory, packed));
    }
}

} // namespace
