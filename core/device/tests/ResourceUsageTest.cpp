/*
 * Checks how the quantities of a named resource are claimed, freed and counted over a board and
 * the module plugged into it. The fixture builds this two-level tree in a test host. Some tests
 * put a DeviceResourceUsage on the tree and look at board and module separately, while others go
 * through the device with a program and see the total that program has left. The last test runs a
 * long mixed sequence against a simple running balance.
 */
#include "DeviceTestSupport.h"
#include "orvogen/device/model/DeviceResourceUsage.h"

#include <random>

namespace {

using namespace device_testing;
using orvogen::device::model::DeviceInstance;
using orvogen::device::model::DeviceResource;
using orvogen::device::model::DeviceResourceUsage;
using orvogen::device::model::DeviceType;
using orvogen::sdf::ActorVariantResourceRequirementContainer;

class ResourceUsageTest : public DeviceTest {
protected:
    // A board providing `board` of resource X, with a module providing `module` of it.
    std::shared_ptr<DeviceInstance> board(int board, int module) {
        const auto moduleType = DeviceType::create("Module", {}, {});
        moduleType->addResource("pin", "X", 0, module);
        const auto boardType = DeviceType::create("Board", {}, {});
        boardType->setTopLevel(true);
        boardType->addResource("pin", "X", 0, board);
        boardType->addSubdevice("Module", moduleType, "module");
        boardType->setPluginInfo(util::PluginInfo::create());
        return m_host.add(boardType, "Board");
    }

    // The board owns the returned module, so the pointer is good only while the board lives. The
    // key is the one board() registers.
    static DeviceInstance* moduleOf(const std::shared_ptr<DeviceInstance>& board) {
        return board->subdevices().find("module")->second.get();
    }

    static ActorVariantResourceRequirementContainer
    requirements(std::initializer_list<std::pair<const char*, int>> entries) {
        ActorVariantResourceRequirementContainer container;
        for (const auto& [name, quantity] : entries)
            container.emplace(util::XmlString(name), quantity);
        return container;
    }

    // Declared before the host, so it is destroyed after it and still captures what the host logs
    // while shutting down.
    CapturedLog m_quiet;
    TestHost m_host;
};

TEST_F(ResourceUsageTest, ModulesAreDrainedFirstAndRefilledLast) {
    const auto device = board(2, 1);
    DeviceResourceUsage root(device.get());
    const DeviceResourceUsage* module = root.findUsage(moduleOf(device));
    ASSERT_TRUE(module);

    // The module gives its 1 first and the board adds the missing 1, which leaves 0 and 1. Had the
    // board been drained first, it would be at 0 and the module still at 1.
    EXPECT_EQ(root.claimQuantity("X", 2), 2);
    EXPECT_EQ(module->getOwnRemainingQuantity("X"), 0);
    EXPECT_EQ(root.getOwnRemainingQuantity("X"), 1);

    EXPECT_EQ(root.freeQuantity("X", 2), 2);
    EXPECT_EQ(root.getOwnRemainingQuantity("X"), 2);
    EXPECT_EQ(module->getOwnRemainingQuantity("X"), 1);
}

TEST_F(ResourceUsageTest, MoreThanThereIsTakesAllAndGivesBackOnlyWhatFits) {
    const auto device = board(2, 0);
    orvogen::sdf::Model* program = m_host.addProgram();
    // A failed claim is not rolled back: of the 3 asked for, the 2 present are taken, so 0 remain.
    // Freeing 3 also reports false, yet puts 2 back and stops at the declared 2.
    EXPECT_FALSE(device->claimResources(program, requirements({{"X", 3}})));
    EXPECT_EQ(device->getAvailableQuantity(program, "X"), 0);
    EXPECT_FALSE(device->freeResources(program, requirements({{"X", 3}})));
    EXPECT_EQ(device->getAvailableQuantity(program, "X"), 2);
}

TEST_F(ResourceUsageTest, EveryRequirementIsTriedAndProgramsAreCountedApart) {
    const auto device = board(1, 1);
    orvogen::sdf::Model* first = m_host.addProgram();
    orvogen::sdf::Model* second = m_host.addProgram();
    // Nothing offers Y, so the call fails, but X is claimed all the same: 1 on the board plus 1 on
    // the module, less 1, leaves 1. The second program keeps its 2.
    EXPECT_FALSE(device->claimResources(first, requirements({{"Y", 1}, {"X", 1}})));
    EXPECT_EQ(device->getAvailableQuantity(first, "X"), 1);
    EXPECT_EQ(device->getAvailableQuantity(second, "X"), 2);
    // A program the device never heard of has nothing to give.
    EXPECT_FALSE(device->claimResources(nullptr, requirements({{"X", 1}})));
    // With no requirements there is nothing that could fail, not even for an unknown program.
    EXPECT_TRUE(device->claimResources(nullptr, requirements({})));
}

TEST_F(ResourceUsageTest, TheLimitEndsTheSearchOnceExceeded) {
    const auto device = board(2, 1);
    DeviceResourceUsage root(device.get());
    EXPECT_EQ(root.getAvailableQuantity("X", moduleOf(device), -1), 3);
    // Seen from the module, the board's 2 and its own 1 make 3 when -1 sets no limit. With a limit
    // of 0 the board's 2 already exceeds it, so the module's 1 is not added.
    EXPECT_EQ(root.getAvailableQuantity("X", moduleOf(device), 0), 2);
    EXPECT_EQ(root.getAvailableQuantityBelow("X", moduleOf(device), -1), 1);
    EXPECT_EQ(root.getAvailableQuantity("Y", device.get(), -1), 0);
}

TEST_F(ResourceUsageTest, DynamicResourcesCountWithTheirFullQuantity) {
    const auto device = board(0, 0);
    DeviceResourceUsage root(device.get());
    const auto dynamic = std::make_shared<DeviceResource>("Dynamic Resource", "D", 0, 2);
    root.addDynamicResource(dynamic);
    EXPECT_EQ(root.claimQuantity("D", 1), 1);
    // After the claim 1 is left. Adding the same resource again brings it back to its full 2, not
    // to 3.
    root.addDynamicResource(dynamic);
    EXPECT_EQ(root.getOwnRemainingQuantity("D"), 2);
    root.removeDynamicResource(dynamic);
    EXPECT_EQ(root.getOwnRemainingQuantity("D"), 0);
}

// Whatever is claimed and freed, no quantity leaves [0, declared quantity].
TEST_F(ResourceUsageTest, QuantitiesStayWithinTheirBoundsUnderAnySequence) {
    const auto device = board(3, 2);
    DeviceResourceUsage root(device.get());
    const DeviceResourceUsage* module = root.findUsage(moduleOf(device));
    // The fixed seed repeats the same sequence in each run, so a failure can be reproduced.
    std::mt19937 random(7);
    int outstanding = 0;
    for (int step = 0; step < 500; ++step) {
        const int quantity = static_cast<int>(random() % 5);
        if (random() % 2) {
            const int taken = root.claimQuantity("X", quantity);
            EXPECT_LE(taken, quantity);
            outstanding += taken;
        } else {
            const int given = root.freeQuantity("X", quantity);
            EXPECT_LE(given, quantity);
            outstanding -= given;
        }
        const int remaining = root.getOwnRemainingQuantity("X");
        const int moduleRemaining = module->getOwnRemainingQuantity("X");
        ASSERT_TRUE(remaining >= 0 && remaining <= 3 && moduleRemaining >= 0 && moduleRemaining <= 2);
        // The balance starts from 3 + 2 = 5. If the first claim takes 4, the module is at 0 and
        // the board at 1, which matches 5 - 4. Counting what was really taken or given keeps this
        // true when a request is met in part.
        ASSERT_EQ(remaining + moduleRemaining, 5 - outstanding);
    }
}

} // namespace
