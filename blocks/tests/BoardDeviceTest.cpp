// The board device's simulation library, loaded as the engine loads it, and
// the board together with the display blocks over several steps.

#include "Catalogue.h"
#include "Harness.h"
#include "Picture.h"

#include <array>

namespace blocks::test {
namespace {

using zeb::core::memory::ByteArray;

const char* const boardLibrary = "device_TrenvikVesk_sim";
const char* const boardType = "Trenvik Vesk";

const std::string darkFrame = describe(Variant(ByteArray(384, 0)));

// The board made by its library on the device side of a host of its own.
class Board {
public:
    Board() {
        m_interface = loadInterface(boardLibrary);
        if (m_interface)
            m_device = m_interface->loadDevice(boardType, m_delegate, nullptr);
    }
    ~Board() {
        if (m_device)
            m_device->remove();
        if (m_interface)
            m_interface->deinit();
    }
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    plugin::simulation::Device* device() const { return m_device; }
    Host& host() { return m_host; }

private:
    Host m_host;
    plugin::simulation::DeviceDelegate m_delegate{&m_host.device()};
    plugin::simulation::Interface* m_interface = nullptr;
    plugin::simulation::Device* m_device = nullptr;
};

TEST(BoardDevice, LibraryDescribesTheBoard) {
    plugin::simulation::Interface* interface = loadInterface(boardLibrary);
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(loadInterface(boardLibrary), interface);
    const plugin::plugin::PluginInfo& info = interface->info();
    EXPECT_EQ(info.vendor(), "");
    EXPECT_EQ(info.name(), "Trenvik Vesk");
    EXPECT_EQ(info.description(), "not specified");
    EXPECT_EQ(info.numbers(), (std::array<int, 4>{-1, -1, -1, -1}));
    interface->deinit();
    interface->deinit();
}

TEST(BoardDevice, LibraryMakesTheBoardOnlyAndNoBlocks) {
    plugin::simulation::Interface* interface = loadInterface(boardLibrary);
    ASSERT_NE(interface, nullptr);
    Host host;
    plugin::simulation::UnitDelegate unitDelegate(&host);
    for (const BlockType& type : catalogue())
        EXPECT_EQ(interface->loadUnit(type.identifier, unitDelegate), nullptr) << type.identifier;
    EXPECT_EQ(interface->loadUnit(boardType, unitDelegate), nullptr);
    plugin::simulation::DeviceDelegate deviceDelegate(&host.device());
    for (const char* other : {"Trenvik Vesk ", "trenvik Vesk", "Trenvik", "", "ZEB GmbH OLED Display"})
        EXPECT_EQ(interface->loadDevice(other, deviceDelegate, nullptr), nullptr) << '"' << other << '"';
    interface->deinit();
}

TEST(BoardDevice, StartsWithTwoDistinctDarkFrames) {
    Board board;
    ASSERT_NE(board.device(), nullptr);
    EXPECT_EQ(board.host().log(),
              (std::vector<std::string>{"write device state displayReadBuf = " + darkFrame,
                                        "write device state displayWriteBuf = " + darkFrame}));
    EXPECT_NE(board.host().get(deviceState("displayReadBuf")).id(),
              board.host().get(deviceState("displayWriteBuf")).id());
    EXPECT_TRUE(board.device()->isConnected());
}

TEST(BoardDevice, ReadHandsTheDrawnFrameOverItselfAndClearsTheNext) {
    Board board;
    ASSERT_NE(board.device(), nullptr);
    const Variant drawn(frameOf(drawnAt(5, 9, {"#"})));
    ASSERT_EQ(frameOf(drawnAt(5, 9, {"#"})).constData()[69], 0x02);
    board.host().set(deviceState("displayWriteBuf", drawn));
    board.host().clearLog();
    board.device()->read();
    EXPECT_EQ(board.host().log(),
              (std::vector<std::string>{"read device state displayWriteBuf",
                                        "write device state displayReadBuf = " + describe(drawn),
                                        "write device state displayWriteBuf = " + darkFrame}));
    EXPECT_EQ(board.host().get(deviceState("displayReadBuf")).id(), drawn.id());
    EXPECT_EQ(board.host().reusedWrites(), std::vector<std::string>{board.host().writes().front()});
}

// The board moves whatever the write buffer holds, a frame or not.
TEST(BoardDevice, ReadMovesAnyValueUnchanged) {
    Board board;
    ASSERT_NE(board.device(), nullptr);
    const Variant odd(ByteArray(3, 7));
    board.host().set(deviceState("displayWriteBuf", odd));
    board.device()->read();
    EXPECT_EQ(board.host().get(deviceState("displayReadBuf")).id(), odd.id());
    EXPECT_EQ(describe(board.host().get(deviceState("displayWriteBuf"))), darkFrame);
}

TEST(BoardDevice, EverythingButReadDoesNothing) {
    Board board;
    ASSERT_NE(board.device(), nullptr);
    board.host().clearLog();
    board.device()->open();
    board.device()->start();
    board.device()->write();
    board.device()->stop();
    board.device()->close();
    EXPECT_EQ(board.host().log(), std::vector<std::string>());
    EXPECT_TRUE(board.device()->isConnected());
}

// A loaded block that runs on `board`.
void placeOn(LoadedBlock& block, Board& board, const std::vector<Value>& inputs) {
    block.host().setDevice(&board.host().device());
    for (const Value& value : inputs)
        block.host().set(value);
}

// Two steps as the engine runs them: the board is read before each step, and
// the display block shows what the drawing blocks drew in the step before,
// whether it runs before or after them.
TEST(BoardDevice, DisplayShowsTheFrameDrawnInTheStepBefore) {
    Board board;
    ASSERT_NE(board.device(), nullptr);
    LoadedBlock display("ZEB GmbH OLED Display");
    LoadedBlock corner("ZEB GmbH Pixel Drawer");
    LoadedBlock centre("ZEB GmbH Pixel Drawer");
    ASSERT_NE(display.unit(), nullptr);
    ASSERT_NE(corner.unit(), nullptr);
    ASSERT_NE(centre.unit(), nullptr);
    placeOn(display, board, {in("enabled", true)});
    placeOn(corner, board, {in("enable", true), in("x", 63), in("y", 47)});
    placeOn(centre, board, {in("enable", true), in("x", 32), in("y", 24)});
    const Picture both = with(drawnAt(63, 47, {"#"}), 32, 24, {"#"});

    board.device()->read();
    display.unit()->step();
    corner.unit()->step();
    centre.unit()->step();
    EXPECT_EQ(pictureOf(display.host().get(state("current_buf")).toByteArray()), dark());

    board.device()->read();
    display.unit()->step();
    EXPECT_EQ(pictureOf(display.host().get(state("current_buf")).toByteArray()), both);

    // Nothing drawn in a step leaves a dark frame for the next.
    board.device()->read();
    display.unit()->step();
    EXPECT_EQ(pictureOf(display.host().get(state("current_buf")).toByteArray()), dark());
}

} // namespace
} // namespace blocks::test
