// Values are made, converted and compared at every block step of a simulation.
#include "zeb/core/variant/Converter.h"
#include "zeb/core/variant/Math.h"
#include "zeb/core/variant/Serializer.h"

#include <benchmark/benchmark.h>

using zeb::core::variant::Variant;

static void MakeValue(benchmark::State& state) {
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Variant(++i));
}
BENCHMARK(MakeValue);

static void ConvertToDouble(benchmark::State& state) {
    Variant value = Variant::fromInt16(1234);
    for (auto _ : state)
        benchmark::DoNotOptimize(value.toDouble());
}
BENCHMARK(ConvertToDouble);

static void AddMixedTypes(benchmark::State& state) {
    Variant a = Variant::fromInt8(3);
    Variant b = Variant::fromUInt16(4);
    for (auto _ : state)
        benchmark::DoNotOptimize(zeb::core::variant::Math::singleton().addition(a, b));
}
BENCHMARK(AddMixedTypes);

static void DoubleTextRoundTrip(benchmark::State& state) {
    Variant value = Variant::fromDouble(0.1);
    for (auto _ : state) {
        std::string text = value.toString();
        benchmark::DoNotOptimize(zeb::core::variant::Serializer::singleton().load(text, "double"));
    }
}
BENCHMARK(DoubleTextRoundTrip);
