#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "util/Registry.h"
#include "util/SharedForThisEnabled.h"
#include "util/UniqueId.h"
#include "util/unordered_set.h"

namespace {

struct Thing : util::Registrable<util::UniqueId<Thing>> {
    explicit Thing(const char* xmlId) : Registrable(xmlId) {}
};
using ThingPtr = std::shared_ptr<Thing>;
using ThingRegistry = util::Registry<util::UniqueId<Thing>, ThingPtr>;

std::vector<std::string> xmlIdsById(const ThingRegistry& registry) {
    std::vector<std::string> ids;
    for (auto entry = registry.getByIdBegin(); entry != registry.getByIdEnd(); ++entry)
        ids.push_back(ThingRegistry::valueFromIterator(entry)->getXmlId().toStdString());
    return ids;
}

std::vector<std::string> xmlIdsByText(const ThingRegistry& registry) {
    std::vector<std::string> ids;
    for (auto entry = registry.getByXmlIdBegin(); entry != registry.getByXmlIdEnd(); ++entry)
        ids.push_back(ThingRegistry::xmlIdFromIterator(entry).toStdString());
    return ids;
}

using Texts = std::vector<std::string>;

TEST(UniqueIdTest, DrawnIdsGrowPerKindAndNeverEqualTheNullId) {
    struct KindA {};
    struct KindB {};
    const util::UniqueId<KindB> b1;
    const util::UniqueId<KindA> a1;
    const util::UniqueId<KindA> a2;
    const util::UniqueId<KindB> b2;
    EXPECT_NE(a1, a2);
    EXPECT_LT(a1, a2);
    EXPECT_EQ(b2.value(), b1.value() + 1);
    EXPECT_TRUE(a1.isValid());
    EXPECT_FALSE(util::UniqueId<KindA>::nullId.isValid());
    EXPECT_EQ(util::UniqueId<KindA>::nullId.toString(), "null");
    EXPECT_EQ(a2.toString(), std::to_string(a2.value()));
    const util::UniqueId<KindA> copy = a2;
    EXPECT_EQ(copy, a2);
    EXPECT_EQ(util::UniqueId<KindA>(a2.value()), a2);
    EXPECT_EQ(util::UniqueId<KindA>().value(), a2.value() + 1);
}

TEST(UniqueIdTest, IdsDrawnOnManyThreadsAreDistinct) {
    struct Shared {};
    constexpr int threads = 8;
    constexpr int perThread = 2000;
    std::vector<std::vector<unsigned int>> drawn(threads);
    std::vector<std::thread> workers;
    for (int worker = 0; worker < threads; ++worker) {
        workers.emplace_back([&drawn, worker] {
            for (int i = 0; i < perThread; ++i)
                drawn[worker].push_back(util::UniqueId<Shared>().value());
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    std::set<unsigned int> all;
    for (const auto& values : drawn)
        all.insert(values.begin(), values.end());
    EXPECT_EQ(all.size(), static_cast<std::size_t>(threads * perThread));
    EXPECT_EQ(all.count(0u), 0u);
}

TEST(RegistrableTest, ACopyKeepsTheId) {
    const Thing original("original");
    const Thing copy(original);
    EXPECT_EQ(copy.getId(), original.getId());
    EXPECT_TRUE(copy.getXmlId() == "original");
    EXPECT_NE(Thing("other").getId(), original.getId());
}

class RegistryTest : public ::testing::Test {
protected:
    ThingPtr add(const char* xmlId) {
        auto thing = std::make_shared<Thing>(xmlId);
        EXPECT_TRUE(m_registry.add(thing->getId(), thing->getXmlId(), thing));
        return thing;
    }

    ThingRegistry m_registry;
};

TEST_F(RegistryTest, RefusesAUsedIdOrTextualIdAndChangesNothing) {
    const ThingPtr alpha = add("alpha");
    const auto twin = std::make_shared<Thing>("alpha");
    EXPECT_FALSE(m_registry.add(twin->getId(), twin->getXmlId(), twin));
    EXPECT_FALSE(m_registry.add(alpha->getId(), "beta", twin));
    EXPECT_EQ(m_registry.size(), 1u);
    EXPECT_EQ(m_registry.get(alpha->getId()), alpha);
    EXPECT_EQ(m_registry.get("alpha"), alpha);
    EXPECT_EQ(m_registry.get("beta"), nullptr);
    EXPECT_EQ(m_registry.get(twin->getId()), nullptr);
    EXPECT_EQ(m_registry.get(util::XmlString()), nullptr);
}

TEST_F(RegistryTest, IndexesIterateByCreationAndByText) {
    const auto first = std::make_shared<Thing>("b");
    const auto second = std::make_shared<Thing>("C");
    const auto third = std::make_shared<Thing>("a");
    for (const ThingPtr& thing : {third, first, second})
        ASSERT_TRUE(m_registry.add(thing->getId(), thing->getXmlId(), thing));
    EXPECT_EQ(xmlIdsById(m_registry), (Texts{"b", "C", "a"}));
    EXPECT_EQ(xmlIdsByText(m_registry), (Texts{"C", "a", "b"}));
    EXPECT_EQ(ThingRegistry::idFromIterator(m_registry.getByIdBegin()), first->getId());

    ThingRegistry copy(m_registry);
    m_registry.remove(first->getId(), "b");
    EXPECT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy.get("b"), first);
}

TEST_F(RegistryTest, RenameMovesTheTextualIdOnly) {
    const ThingPtr thing = add("old");
    EXPECT_TRUE(m_registry.rename(*thing, "new"));
    EXPECT_TRUE(thing->getXmlId() == "new");
    EXPECT_EQ(m_registry.get("new"), thing);
    EXPECT_EQ(m_registry.get("old"), nullptr);
    EXPECT_EQ(m_registry.get(thing->getId()), thing);
    EXPECT_FALSE(m_registry.rename(*thing, "new"));

    const ThingPtr other = add("other");
    EXPECT_FALSE(m_registry.rename(*thing, "other"));
    EXPECT_EQ(m_registry.get("other"), other);

    Thing outside("outside");
    EXPECT_TRUE(m_registry.rename(outside, "moved"));
    EXPECT_TRUE(outside.getXmlId() == "moved");
    EXPECT_EQ(m_registry.get("moved"), nullptr);
}

TEST_F(RegistryTest, RemoveErasesEachKeyOnItsOwn) {
    const ThingPtr thing = add("kept");
    m_registry.remove(thing->getId(), "absent");
    EXPECT_EQ(m_registry.size(), 0u);
    EXPECT_EQ(m_registry.get(thing->getId()), nullptr);
    EXPECT_EQ(m_registry.get("kept"), thing);
}

struct Node : util::SharedForThisEnabled<Node> {};

TEST(SharedForThisEnabledTest, GivesTheOwningPointer) {
    const auto owner = std::make_shared<Node>();
    EXPECT_EQ(owner->getPtr(), owner);
    const Node& constNode = *owner;
    EXPECT_EQ(constNode.getPtr(), owner);
    EXPECT_EQ(owner.use_count(), 1);
    Node unowned;
    EXPECT_THROW(unowned.getPtr(), std::bad_weak_ptr);
}

std::vector<int> inOrder(const util::unordered_set<int>& set) {
    std::vector<int> values;
    for (auto element = set.beginInOrder(); element != set.endInOrder(); ++element)
        values.push_back(**element);
    return values;
}

TEST(UnorderedSetTest, KeepsSetAndInsertionOrder) {
    util::unordered_set<int> set;
    for (int value : {5, 3, 9})
        EXPECT_TRUE(set.insert(value).second);
    EXPECT_FALSE(set.insert(5).second);
    EXPECT_EQ(std::vector<int>(set.begin(), set.end()), (std::vector<int>{3, 5, 9}));
    EXPECT_EQ(inOrder(set), (std::vector<int>{5, 3, 9}));

    const util::unordered_set<int> copy(set);
    util::unordered_set<int> assigned;
    assigned = set;
    EXPECT_EQ(set.erase(3), 1u);
    EXPECT_EQ(set.erase(3), 0u);
    EXPECT_EQ(inOrder(set), (std::vector<int>{5, 9}));
    set.erase(set.find(9));
    EXPECT_EQ(inOrder(set), (std::vector<int>{5}));
    EXPECT_EQ(inOrder(copy), (std::vector<int>{5, 3, 9}));
    EXPECT_EQ(inOrder(assigned), (std::vector<int>{5, 3, 9}));
    EXPECT_NE(copy.find(3), copy.end());
}

} // namespace
