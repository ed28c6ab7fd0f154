// The byte form of values exchanged with the PC: most significant byte first,
// floating-point values as their IEEE 754 bits.

extern "C" {
#include "vn/remote/marshal.h"
}

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

template <typename T>
void expectRoundTrip(vn_service_marshalCallback_t marshal, vn_service_demarshalCallback_t demarshal, T value,
                     const Bytes& bytes) {
    Bytes written(sizeof(T), 0xAA);
    marshal(written.data(), &value);
    EXPECT_EQ(written, bytes) << +value;
    T read{};
    demarshal(&read, bytes.data());
    EXPECT_EQ(read, value);
}

TEST(Marshal, WritesAndReadsMostSignificantByteFirst) {
    expectRoundTrip<int8_t>(vn_service_marshal_int8_t, vn_service_demarshal_int8_t, -8, {0xF8});
    expectRoundTrip<uint8_t>(vn_service_marshal_uint8_t, vn_service_demarshal_uint8_t, 0xA5, {0xA5});
    expectRoundTrip<int16_t>(vn_service_marshal_int16_t, vn_service_demarshal_int16_t, -2, {0xFF, 0xFE});
    expectRoundTrip<uint16_t>(vn_service_marshal_uint16_t, vn_service_demarshal_uint16_t, 0xFFFE,
                              {0xFF, 0xFE});
    expectRoundTrip<int32_t>(vn_service_marshal_int32_t, vn_service_demarshal_int32_t, 0x12345678,
                             {0x12, 0x34, 0x56, 0x78});
    expectRoundTrip<uint32_t>(vn_service_marshal_uint32_t, vn_service_demarshal_uint32_t, 0x80000001u,
                              {0x80, 0x00, 0x00, 0x01});
    expectRoundTrip<int64_t>(vn_service_marshal_int64_t, vn_service_demarshal_int64_t, -0x0102030405060708LL,
                             {0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xF8, 0xF8});
    expectRoundTrip<uint64_t>(vn_service_marshal_uint64_t, vn_service_demarshal_uint64_t,
                              0x0102030405060708ULL, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08});
    // IEEE 754: 1.0f is 3F800000, -2.5 is C004000000000000.
    expectRoundTrip<float>(vn_service_marshal_float, vn_service_demarshal_float, 1.0f,
                           {0x3F, 0x80, 0x00, 0x00});
    expectRoundTrip<double>(vn_service_marshal_double, vn_service_demarshal_double, -2.5,
                            {0xC0, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
}

} // namespace
