#include "blocks/display/Frame.h"
#include "blocks/display/Raster.h"
#include "blocks/display/Text.h"
#include "blocks/display/TextFormat.h"
#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"
#include "plugin/simulation/DeviceCallback.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace {

using namespace blocks::frame;
using blocks::display::Frame;
using blocks::display::frameSize;
using blocks::display::Offset;
using zeb::core::memory::ByteArray;

// The display itself: it passes on the frame the board finished in the step
// before, which the drawing blocks built, for the display dialog to show.
// Without a board to take the frame from it keeps the frame it has.
class Display : public Block<StepAlways> {
public:
    using Block::Block;

    void start() override {
        writeOutput("width", readStateVariable("config_width"));
        writeOutput("height", readStateVariable("config_height"));
        writeStateVariable("execstate", Variant(1));
    }

    void stop() override { writeStateVariable("execstate", Variant(0)); }

    void step() override {
        if (!readInput("enabled").toBool())
            return;
        plugin::simulation::DeviceCallback* board = getDeviceCallback();
        if (!board)
            return;
        const ByteArray frame = board->readStateVariable("displayReadBuf").toByteArray();
        if (frame.size() >= frameSize)
            writeStateVariable("current_buf", Variant(frame));
    }
};

// What every drawing block does: while "enable" holds, it draws into the frame
// the board builds in this step and hands the frame back as a new value, so that
// the blocks after it draw on. Nothing is drawn without a board or on a frame
// too short to be one.
class Drawer : public Block<StepAlways> {
public:
    using Block::Block;

    void step() final {
        if (!readInput("enable").toBool())
            return;
        plugin::simulation::DeviceCallback* board = getDeviceCallback();
        if (!board)
            return;
        ByteArray frame = board->readStateVariable("displayWriteBuf").toByteArray();
        if (frame.size() < frameSize)
            return;
        if (draw(Frame(frame.data(), frameSize)))
            board->writeStateVariable("displayWriteBuf", Variant(std::move(frame)));
    }

protected:
    // Reads the block's other inputs and draws; false when there is nothing to
    // draw, which leaves the board's frame as it was.
    virtual bool draw(Frame frame) = 0;

    // Lit pixels, or dark ones for an "inverse" block.
    bool colour() const { return !readInput("inverse").toBool(); }

    std::int8_t coordinate(const char* name) const { return readInput(name).toInt8(); }
};

class PixelDrawer : public Drawer {
public:
    using Drawer::Drawer;

protected:
    bool draw(Frame frame) override {
        const std::int8_t x = coordinate("x");
        const std::int8_t y = coordinate("y");
        blocks::display::setPixel(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), colour(),
                                  frame);
        return true;
    }
};

class LineDrawer : public Drawer {
public:
    using Drawer::Drawer;

protected:
    bool draw(Frame frame) override {
        const std::int8_t x1 = coordinate("x1");
        const std::int8_t y1 = coordinate("y1");
        const std::int8_t x2 = coordinate("x2");
        const std::int8_t y2 = coordinate("y2");
        blocks::display::drawLine(x1, y1, x2, y2, colour(), frame);
        return true;
    }
};

class RectDrawer : public Drawer {
public:
    using Drawer::Drawer;

protected:
    bool draw(Frame frame) override {
        const std::int8_t left = coordinate("left");
        const std::int8_t top = coordinate("top");
        const std::int8_t width = coordinate("width");
        const std::int8_t height = coordinate("height");
        const bool fill = readInput("fill").toBool();
        blocks::display::drawRect(left, top, static_cast<std::uint8_t>(width),
                                  static_cast<std::uint8_t>(height), colour(), fill, frame);
        return true;
    }
};

class CircleDrawer : public Drawer {
public:
    using Drawer::Drawer;

protected:
    bool draw(Frame frame) override {
        const std::int8_t x = coordinate("x");
        const std::int8_t y = coordinate("y");
        const std::uint8_t radius = readInput("radius").toUInt8();
        const bool fill = readInput("fill").toBool();
        const bool lit = colour();
        if (radius == 0)
            return false;
        blocks::display::drawCircle(x, y, static_cast<std::int8_t>(radius), {0, 0}, {0, 0}, fill, lit, frame);
        return true;
    }
};

// An arc from "startAng" to "endAng", in degrees clockwise from the direction
// of growing x, with the radii to its ends when "drawLines" holds.
class CircleSegmentDrawer : public Drawer {
public:
    using Drawer::Drawer;

protected:
    bool draw(Frame frame) override {
        const std::int8_t x = coordinate("x");
        const std::int8_t y = coordinate("y");
        const std::uint8_t radius = readInput("radius").toUInt8();
        const float startAngle = readInput("startAng").toFloat();
        const float endAngle = readInput("endAng").toFloat();
        const bool radii = readInput("drawLines").toBool();
        const bool lit = colour();
        if (radius == 0)
            return false;
        const Offset start = blocks::display::segmentEnd(startAngle, radius);
        const Offset end = blocks::display::segmentEnd(endAngle, radius);
        blocks::display::drawCircle(x, y, static_cast<std::int8_t>(radius), start, end, false, lit, frame);
        if (radii) {
            for (const Offset& offset : {start, end})
                blocks::display::drawLine(x, y, static_cast<std::int8_t>(x + offset.x),
                                          static_cast<std::int8_t>(y + offset.y), lit, frame);
        }
        return true;
    }
};

// Writes a text with up to eight integer values. The text is a format of up to
// 72 bytes, 8 in each of "textPart0" to "textPart8" (least significant byte
// first), ending at its first zero byte; "val1" to "val8" are its values.
class TextWriter : public Drawer {
public:
    using Drawer::Drawer;

protected:
    bool draw(Frame frame) override {
        const std::uint8_t x = readInput("x").toUInt8();
        const std::uint8_t y = readInput("y").toUInt8();
        const int spacing = readInput("spacing").toInt();
        // Text inverts its glyphs instead of darkening pixels.
        const bool inverse = readInput("inverse").toBool();
        std::string format;
        for (int part = 0; part <= 8; ++part) {
            const std::uint64_t bytes = readInput(("textPart" + std::to_string(part)).c_str()).toUInt64();
            for (int index = 0; index < 8; ++index)
                format += static_cast<char>(bytes >> (8 * index) & 0xFF);
        }
        format.resize(std::min(format.find('\0'), format.size()));
        std::array<std::int32_t, 8> values{};
        for (std::size_t index = 0; index < values.size(); ++index)
            values[index] = readInput(("val" + std::to_string(index + 1)).c_str()).toInt32();
        blocks::display::printString(blocks::display::formatText(format, values), x, y, inverse,
                                     static_cast<std::uint8_t>(spacing), frame);
        return true;
    }
};

} // namespace

BLOCK_LIBRARY("ZEB GmbH", "OLED Display", block<Display>("ZEB GmbH OLED Display"),
              block<PixelDrawer>("ZEB GmbH Pixel Drawer"), block<LineDrawer>("ZEB GmbH Line Drawer"),
              block<RectDrawer>("ZEB GmbH Rect Drawer"), block<CircleDrawer>("ZEB GmbH Circle Drawer"),
              block<CircleSegmentDrawer>("ZEB GmbH Circle Segment Drawer"),
              block<TextWriter>("ZEB GmbH Text Writer"))
