#include "util/PlaceIndex.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <span>
#include <unordered_map>
#include <vector>

namespace {

using util::PlaceIndex;

// A list kept as PointerSet keeps it (erasing moves the last pointer into
// the gap), with the index beside it and a node-based map as the reference.
class IndexedList {
public:
    explicit IndexedList(std::size_t room) : m_index(room) {}

    void insert(int* pointer) {
        ASSERT_EQ(m_index.insert(pointer, m_list.size(), std::span<int* const>(m_list)), m_list.size());
        m_list.push_back(pointer);
        m_reference[pointer] = m_list.size() - 1;
    }

    // A pointer held already keeps its place, and nothing is recorded.
    void insertAgain(int* pointer) {
        ASSERT_EQ(m_index.insert(pointer, m_list.size(), std::span<int* const>(m_list)),
                  m_reference.at(pointer));
    }

    void erase(int* pointer) {
        const std::size_t place = m_reference.at(pointer);
        int* last = m_list.back();
        m_list[place] = last;
        m_list.pop_back();
        m_index.erase(pointer, place);
        m_reference.erase(pointer);
        if (last != pointer) {
            m_index.move(last, m_list.size(), place);
            m_reference[last] = place;
        }
    }

    bool holds(int* pointer) const { return m_reference.contains(pointer); }
    int* at(std::size_t place) const { return m_list[place]; }
    std::size_t size() const { return m_list.size(); }

    // Every pointer of `all` found where the reference has it, or not found.
    void expectAgreement(const std::vector<int*>& all) const {
        for (int* pointer : all) {
            const auto known = m_reference.find(pointer);
            ASSERT_EQ(m_index.find(pointer, std::span<int* const>(m_list)),
                      known == m_reference.end() ? PlaceIndex::none : known->second);
        }
    }

private:
    std::vector<int*> m_list;
    PlaceIndex m_index;
    std::unordered_map<int*, std::size_t> m_reference;
};

struct Case {
    std::size_t pointers;
    // The room the index is made with, less than the pointers when it must grow.
    std::size_t room;
};

void PrintTo(const Case& shape, std::ostream* out) {
    *out << shape.pointers << " pointers, room for " << shape.room;
}

class PlaceIndexTest : public ::testing::TestWithParam<Case> {};

// Erasing closes the gap by moving later entries of a run back, also across
// the table's end; a mistake there loses entries that are found no more, or
// finds erased ones. Churn at the fullest load exercises both.
TEST_P(PlaceIndexTest, FindsWhatAMapFindsThroughGrowthErasesAndChurn) {
    const Case& shape = GetParam();
    std::vector<int> objects(shape.pointers * 2);
    std::vector<int*> all;
    for (int& object : objects)
        all.push_back(&object);
    std::mt19937 random(static_cast<std::mt19937::result_type>(shape.pointers));
    std::shuffle(all.begin(), all.end(), random);

    IndexedList list(shape.room);
    for (std::size_t i = 0; i < shape.pointers; ++i)
        list.insert(all[i]);
    for (std::size_t i = 0; i < shape.pointers; i += 7)
        list.insertAgain(all[i]);
    list.expectAgreement(all);

    // Erases from the middle, the last place and the first, then churns:
    // each round erases a random pointer held and inserts one not held.
    list.erase(list.at(list.size() / 2));
    list.erase(list.at(list.size() - 1));
    list.erase(list.at(0));
    list.expectAgreement(all);
    std::uniform_int_distribution<std::size_t> any(0, all.size() - 1);
    for (std::size_t round = 0; round < shape.pointers * 4; ++round) {
        list.erase(list.at(std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)));
        int* fresh = all[any(random)];
        while (list.holds(fresh))
            fresh = all[any(random)];
        list.insert(fresh);
    }
    list.expectAgreement(all);

    while (list.size() > 0)
        list.erase(list.at(std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)));
    list.expectAgreement(all);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlaceIndexTest,
                         ::testing::Values(Case{17, 17}, Case{24, 17}, Case{100, 17}, Case{5000, 17},
                                           Case{5000, 5000}));

} // namespace
