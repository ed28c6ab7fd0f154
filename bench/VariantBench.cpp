// Values are made, converted and compared at every block step of a simulation.
// Each operation on variants is measured against the same operation on the
// plain C++ type ("vs_plain"), run as many times right after it.
#include "AgainstFloor.h"
#include "zeb/core/variant/Converter.h"
#include "zeb/core/variant/Math.h"
#include "zeb/core/variant/Serializer.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdint>
#include <string>

using zeb::core::variant::Variant;

static void MakeValue(benchmark::State& state) {
    int i = 0;
    int j = 0;
    bench::timeThenFloor(
        state, "vs_plain", [&] { benchmark::DoNotOptimize(Variant(++i)); },
        [&] { benchmark::DoNotOptimize(++j); });
}
BENCHMARK(MakeValue);

static void ConvertToDouble(benchmark::State& state) {
    Variant value = Variant::fromInt16(1234);
    std::int16_t plain = 1234;
    bench::timeThenFloor(
        state, "vs_plain", [&] { benchmark::DoNotOptimize(value.toDouble()); },
        [&] {
            benchmark::DoNotOptimize(plain);
            benchmark::DoNotOptimize(static_cast<double>(plain));
        });
}
BENCHMARK(ConvertToDouble);

static void AddMixedTypes(benchmark::State& state) {
    Variant a = Variant::fromInt8(3);
    Variant b = Variant::fromUInt16(4);
    std::int8_t plainA = 3;
    std::uint16_t plainB = 4;
    bench::timeThenFloor(
        state, "vs_plain",
        [&] { benchmark::DoNotOptimize(zeb::core::variant::Math::singleton().addition(a, b)); },
        [&] {
            benchmark::DoNotOptimize(plainA);
            benchmark::DoNotOptimize(plainB);
            benchmark::DoNotOptimize(plainA + plainB);
        });
}
BENCHMARK(AddMixedTypes);

static void DoubleTextRoundTrip(benchmark::State& state) {
    Variant value = Variant::fromDouble(0.1);
    double plain = 0.1;
    bench::timeThenFloor(
        state, "vs_plain",
        [&] {
            std::string text = value.toString();
            benchmark::DoNotOptimize(zeb::core::variant::Serializer::singleton().load(text, "double"));
        },
        [&] {
            char text[32];
            benchmark::DoNotOptimize(plain);
            const auto written = std::to_chars(text, text + sizeof text, plain);
            double read = 0;
            std::from_chars(text, written.ptr, read);
            benchmark::DoNotOptimize(read);
        });
}
BENCHMARK(DoubleTextRoundTrip);
