/*
 * Tests the number that identifies a Variant's value and the rules for the type it holds. A newly
 * built value takes a fresh number, and copies, assignments and a trip through QVariant keep it.
 * Built-in C++ types map to fixed-width types and are extracted only as exactly the held type.
 * Values of other types are kept whole and shared between copies.
 */
#include <gtest/gtest.h>

#include <QVariant>
#include <algorithm>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "zeb/core/variant/Variant.h"

using zeb::core::variant::Type;
using zeb::core::variant::Variant;

namespace {

TEST(VariantIdentity, CopiesKeepTheNumberAndNewValuesTakeANewOne) {
    Variant a = Variant::fromInt(5);
    Variant b = Variant::fromInt(5);
    Variant copy = a;
    Variant assigned;
    assigned = b;
    EXPECT_NE(a.id(), b.id());
    EXPECT_EQ(copy.id(), a.id());
    EXPECT_EQ(assigned.id(), b.id());
    // Empty values are numbered too, so two of them are still distinct.
    EXPECT_NE(Variant().id(), Variant().id());
}

TEST(VariantIdentity, NumbersStayDistinctUnderManyThreads) {
    constexpr int threads = 8;
    constexpr int perThread = 20000;
    // Sized before the threads start, and each thread touches only its own inner vector, so the
    // collecting needs no lock.
    std::vector<std::vector<std::uint64_t>> seen(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&seen, t] {
            seen[t].reserve(perThread);
            for (int i = 0; i < perThread; ++i)
                seen[t].push_back(Variant(i).id());
        });
    }
    for (auto& worker : workers)
        worker.join();

    std::vector<std::uint64_t> all;
    for (const auto& ids : seen)
        all.insert(all.end(), ids.begin(), ids.end());
    // Sorting puts equal numbers side by side, so one pass over the 8 * 20000 = 160000 entries
    // finds a repeat from whichever threads it came.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.size(), std::size_t{threads * perThread});
}

TEST(VariantHeldType, CppTypesMapToTheFixedWidthTypes) {
    EXPECT_EQ(Variant(true).type(), Type::Bool);
    EXPECT_EQ(Variant(static_cast<signed char>(1)).type(), Type::Int8);
    // In C++ char is a type of its own beside signed char and unsigned char; it is held as a
    // number, not as text.
    EXPECT_EQ(Variant('x').type(), Type::Int8);
    EXPECT_EQ(Variant(static_cast<unsigned char>(1)).type(), Type::UInt8);
    EXPECT_EQ(Variant(short{1}).type(), Type::Int16);
    EXPECT_EQ(Variant(1).type(), Type::Int32);
    EXPECT_EQ(Variant(1u).type(), Type::UInt32);
    EXPECT_EQ(Variant(1L).type(), Type::Int64);
    // long and long long are distinct C++ types even where they have the same size, and both must
    // map to Int64.
    EXPECT_EQ(Variant(1LL).type(), Type::Int64);
    EXPECT_EQ(Variant(1ULL).type(), Type::UInt64);
    EXPECT_EQ(Variant(1.0f).type(), Type::Float);
    EXPECT_EQ(Variant(1.0).type(), Type::Double);
    EXPECT_EQ(Variant("text").type(), Type::String);
    EXPECT_EQ(Variant(std::string("text")).typeName(), "string");
    EXPECT_EQ(Variant(zeb::core::memory::ByteArray(2, 0)).typeName(), "bytearray");
    EXPECT_TRUE(Variant().isEmpty());
    EXPECT_FALSE(Variant(0).isEmpty());
}

TEST(VariantHeldType, ExactExtractionGivesTheValueOnlyForTheHeldType) {
    bool ok = false;
    EXPECT_EQ(Variant::fromInt16(-7).get<std::int16_t>(&ok), -7);
    EXPECT_TRUE(ok);
    // No widening takes place: -7 would fit in 32 bits, but asking for a type other than the held
    // int16 gives 0 and a false flag.
    EXPECT_EQ(Variant::fromInt16(-7).get<std::int32_t>(&ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(Variant::fromInt(1).get<bool>(&ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(Variant("abc").get<std::string>(), "abc");
    EXPECT_EQ(Variant().get<double>(&ok), 0.0);
    EXPECT_FALSE(ok);
}

TEST(VariantHeldType, OtherTypesAreKeptExactly) {
    auto shared = std::make_shared<int>(42);
    Variant held(shared);
    EXPECT_EQ(held.type(), Type::Other);
    EXPECT_TRUE(held.holds<std::shared_ptr<int>>());
    EXPECT_FALSE(held.holds<std::shared_ptr<long>>());
    EXPECT_EQ(held.get<std::shared_ptr<int>>(), shared);
    // The wrong pointer type yields a default-constructed value, here a null pointer, rather than
    // an exception.
    EXPECT_EQ(held.get<std::shared_ptr<long>>(), nullptr);
    bool ok = true;
    EXPECT_EQ(held.toString(&ok), "");
    EXPECT_FALSE(ok);
}

TEST(VariantHeldType, CopiesShareTheHeldValueUntilTheLastOneGoes) {
    auto shared = std::make_shared<int>(42);
    {
        // The optional lets the first Variant be destroyed while its copy lives on. The use count
        // is 2: the local pointer and the one held.
        std::optional<Variant> held(std::in_place, shared);
        EXPECT_EQ(shared.use_count(), 2);
        const Variant copy = *held;
        // Still 2, because copying the Variant shares the held pointer instead of copying it.
        EXPECT_EQ(shared.use_count(), 2);
        held.reset();
        EXPECT_EQ(copy.get<std::shared_ptr<int>>(), shared);
    }
    EXPECT_EQ(shared.use_count(), 1);
}

TEST(VariantMetaType, TravelsInQVariantUnderBothNames) {
    // Comes before the lookups below, since QMetaType::fromName finds only names that have been
    // registered.
    zeb::core::variant::registerMetaType();
    for (const char* name : {"zeb::core::Variant", "zeb::core::variant::Variant"}) {
        QMetaType type = QMetaType::fromName(name);
        ASSERT_TRUE(type.isValid()) << name;
        // Both names must lead to the same meta type; otherwise a value stored under one name
        // would not be recognised under the other.
        EXPECT_EQ(type.id(), QMetaType::fromType<Variant>().id()) << name;
    }
    Variant value = Variant::fromDouble(2.5);
    QVariant wrapped = QVariant::fromValue(value);
    Variant back = wrapped.value<Variant>();
    EXPECT_EQ(back.id(), value.id());
    EXPECT_EQ(back.toDouble(), 2.5);
}

} // namespace
