/*
 * Checks the flat functions against a fake service that records what reaches it. The typed tests
 * run once for each pair of functions in AllFunctions, so every value type meets the same checks
 * of identifier, value, result, failure and null pointers. Each test gets a fresh fake, sets how
 * it shall answer, calls through the function pointers in TypeParam and then looks at the fake's
 * fields. Two plain tests cover the program identifier and the names exported by the built
 * library.
 */
#include "plugin/service/ServiceFunctions.h"
#include "testing/BuildTree.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <variant>

namespace {

// Answers reads from one stored value and stores what is written; it can fail,
// with or without touching the value it was given.
class FakeService : public plugin::service::Service {
public:
    using Value = std::variant<std::monostate, signed char, short, int, std::int64_t, unsigned char,
                               unsigned short, unsigned int, std::uint64_t, float, double, bool>;

    // The result of every operation; a write records its value even when this is false.
    bool succeed = true;
    // Matters only while succeed is false: it makes a failing read set the value all the same.
    bool touchOnFailure = false;
    // Counts typed and program identifier calls, so a test can show that a null argument never got
    // as far as the service.
    int calls = 0;
    unsigned short lastObjectId = 0;
    // Holds the type along with the value, so a read must ask for exactly the type that was
    // stored.
    Value stored;

    bool connect() override { return succeed; }
    bool disconnect() override { return succeed; }
    // Shares the typed read, so stored must hold an unsigned int; the 0 merely fills the place of
    // an object identifier.
    bool getProgramId(unsigned& identifier) override { return read(0, identifier); }
    bool readInt8(const unsigned short& id, signed char& value) override { return read(id, value); }
    bool writeInt8(const unsigned short& id, const signed char& value) override { return write(id, value); }
    bool readInt16(const unsigned short& id, short& value) override { return read(id, value); }
    bool writeInt16(const unsigned short& id, const short& value) override { return write(id, value); }
    bool readInt32(const unsigned short& id, int& value) override { return read(id, value); }
    bool writeInt32(const unsigned short& id, const int& value) override { return write(id, value); }
    bool readInt64(const unsigned short& id, std::int64_t& value) override { return read(id, value); }
    bool writeInt64(const unsigned short& id, const std::int64_t& value) override { return write(id, value); }
    bool readUInt8(const unsigned short& id, unsigned char& value) override { return read(id, value); }
    bool writeUInt8(const unsigned short& id, const unsigned char& value) override {
        return write(id, value);
    }
    bool readUInt16(const unsigned short& id, unsigned short& value) override { return read(id, value); }
    bool writeUInt16(const unsigned short& id, const unsigned short& value) override {
        return write(id, value);
    }
    bool readUInt32(const unsigned short& id, unsigned int& value) override { return read(id, value); }
    bool writeUInt32(const unsigned short& id, const unsigned int& value) override {
        return write(id, value);
    }
    bool readUInt64(const unsigned short& id, std::uint64_t& value) override { return read(id, value); }
    bool writeUInt64(const unsigned short& id, const std::uint64_t& value) override {
        return write(id, value);
    }
    bool readFloat(const unsigned short& id, float& value) override { return read(id, value); }
    bool writeFloat(const unsigned short& id, const float& value) override { return write(id, value); }
    bool readDouble(const unsigned short& id, double& value) override { return read(id, value); }
    bool writeDouble(const unsigned short& id, const double& value) override { return write(id, value); }
    bool readBool(const unsigned short& id, bool& value) override { return read(id, value); }
    bool writeBool(const unsigned short& id, const bool& value) override { return write(id, value); }

private:
    template <class T> bool read(unsigned short id, T& value) {
        ++calls;
        lastObjectId = id;
        if (succeed || touchOnFailure) {
            // std::get throws when stored holds another type, so a flat function wired to a method
            // of the wrong type fails its test even where the number would fit.
            value = std::get<T>(stored);
        }
        return succeed;
    }

    template <class T> bool write(unsigned short id, const T& value) {
        ++calls;
        lastObjectId = id;
        // Assigning a T makes T the active type of the variant, which lets the write test see
        // which method was called.
        stored = value;
        return succeed;
    }
};

// Carries a value type and its two functions as one type, since a typed test can be parameterised
// only by types.
template <class T, auto Read, auto Write> struct Functions {
    using Type = T;
    static constexpr auto read = Read;
    static constexpr auto write = Write;
};

// A value of every type that differs from zero in every byte that matters.
template <class T> T sample() {
    // Bool needs its own branch, because it also counts as an integral type and has just one value
    // other than zero.
    if constexpr (std::is_same_v<T, bool>) {
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        // The fraction .5 is exact in binary, so float and double both hold the number precisely
        // and can be compared with EXPECT_EQ.
        return static_cast<T>(-1234.5);
    } else {
        // The cast keeps the low bytes: unsigned char gets 0xA5, which is 165, signed char gets
        // -91 and unsigned short gets 0xA5A5.
        return static_cast<T>(0xA5A5A5A5A5A5A5A5ull);
    }
}

} // namespace

template <class F> class FlatServiceFunction : public ::testing::Test {
protected:
    using T = typename F::Type;
    // Fills both bytes, so an identifier cut to one byte would arrive as 0xEF and be noticed.
    static constexpr unsigned short objectId = 0xBEEF;
    FakeService service;
};

using AllFunctions = ::testing::Types<Functions<signed char, service_readInt8, service_writeInt8>,
                                      Functions<short, service_readInt16, service_writeInt16>,
                                      Functions<int, service_readInt32, service_writeInt32>,
                                      Functions<std::int64_t, service_readInt64, service_writeInt64>,
                                      Functions<unsigned char, service_readUInt8, service_writeUInt8>,
                                      Functions<unsigned short, service_readUInt16, service_writeUInt16>,
                                      Functions<unsigned int, service_readUInt32, service_writeUInt32>,
                                      Functions<std::uint64_t, service_readUInt64, service_writeUInt64>,
                                      Functions<float, service_readFloat, service_writeFloat>,
                                      Functions<double, service_readDouble, service_writeDouble>,
                                      Functions<bool, service_readBool, service_writeBool>>;
// Must come before the typed tests, each of which is then instantiated for all eleven entries.
TYPED_TEST_SUITE(FlatServiceFunction, AllFunctions);

TYPED_TEST(FlatServiceFunction, ReadHandsOnIdentifierValueAndResult) {
    using T = typename TestFixture::T;
    this->service.stored = sample<T>();
    T value{};
    EXPECT_TRUE(TypeParam::read(&this->service, this->objectId, &value));
    EXPECT_EQ(value, sample<T>());
    EXPECT_EQ(this->service.lastObjectId, this->objectId);

    // Second half: a service that fails but sets the value. The value must still arrive, together
    // with the false result.
    this->service.succeed = false;
    this->service.touchOnFailure = true;
    // Cleared so that the value left by the first read cannot satisfy the last check.
    value = T{};
    EXPECT_FALSE(TypeParam::read(&this->service, this->objectId, &value));
    EXPECT_EQ(value, sample<T>());
}

TYPED_TEST(FlatServiceFunction, FailedReadThatLeavesTheValueAloneStoresZero) {
    using T = typename TestFixture::T;
    this->service.succeed = false;
    // Starts from a value other than zero, so the check passes only if the function really stores
    // zero.
    T value = sample<T>();
    EXPECT_FALSE(TypeParam::read(&this->service, this->objectId, &value));
    EXPECT_EQ(value, T{});
}

TYPED_TEST(FlatServiceFunction, WriteHandsOnIdentifierValueAndResult) {
    using T = typename TestFixture::T;
    EXPECT_TRUE(TypeParam::write(&this->service, this->objectId, sample<T>()));
    EXPECT_EQ(std::get<T>(this->service.stored), sample<T>());
    EXPECT_EQ(this->service.lastObjectId, this->objectId);

    // Only the result is of interest here, as the fake has already shown that the value arrives.
    this->service.succeed = false;
    EXPECT_FALSE(TypeParam::write(&this->service, this->objectId, sample<T>()));
}

TYPED_TEST(FlatServiceFunction, NullPointersYieldFalseWithoutEffect) {
    using T = typename TestFixture::T;
    T value = sample<T>();
    EXPECT_FALSE(TypeParam::read(nullptr, this->objectId, &value));
    // With a null service the caller's value stays as it was; zero is stored only after a service
    // has been called.
    EXPECT_EQ(value, sample<T>());
    EXPECT_FALSE(TypeParam::write(nullptr, this->objectId, sample<T>()));
    EXPECT_FALSE(TypeParam::read(&this->service, this->objectId, nullptr));
    // Covers the read with a null value pointer, the one call above that was given a real service.
    EXPECT_EQ(this->service.calls, 0);
}

TEST(FlatServiceProgramId, HandsOnIdentifierAndResult) {
    FakeService service;
    // The u suffix is needed: without it the variant would hold an int, and the fake's read of an
    // unsigned int would throw.
    service.stored = 0x12345678u;
    unsigned identifier = 0;
    EXPECT_TRUE(service_getProgramId(&service, &identifier));
    EXPECT_EQ(identifier, 0x12345678u);
    EXPECT_FALSE(service_getProgramId(&service, nullptr));
    EXPECT_FALSE(service_getProgramId(nullptr, &identifier));
    // Only the first of the three calls passes the null checks.
    EXPECT_EQ(service.calls, 1);
}

// Loads the built library and looks names up as a foreign program would. A function that lost its
// C linkage or its visibility would not be found under its plain name.
TEST(FlatServiceLibrary, ExportsEveryFunctionByItsCName) {
    // RTLD_NOW resolves the library's function references while loading, so a missing one shows up
    // here and not at a later call.
    void* library = dlopen((testing_support::binDir() / "libplugservice.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* type : {"Int8", "Int16", "Int32", "Int64", "UInt8", "UInt16", "UInt32", "UInt64",
                             "Float", "Double", "Bool"}) {
        // Two operations for eleven types make 22 names, such as service_readInt8; the program
        // identifier is looked up separately below.
        for (const char* operation : {"service_read", "service_write"}) {
            const std::string name = std::string(operation) + type;
            EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
        }
    }
    EXPECT_NE(dlsym(library, "service_getProgramId"), nullptr);
    dlclose(library);
}
