#include "blocks/display/Frame.h"
#include "plugin/simulation/Factory.h"

#include <cstring>

namespace {

using blocks::display::frameSize;
using zeb::core::memory::ByteArray;
using zeb::core::variant::Variant;

constexpr const char* boardType = "Trenvik Vesk";

Variant darkFrame() {
    return Variant(ByteArray(frameSize, 0));
}

// The board in a simulation. All it does is hold the frames of its display in
// two state variables: the drawing blocks draw into "displayWriteBuf" during a
// step, and before the next step `read` moves that frame, the very value, to
// "displayReadBuf", where the display block takes it from, and gives the
// drawing blocks a dark frame to start on. The board has no connection to
// open: in a simulation it is always there.
class TrenvikVesk : public plugin::simulation::Device {
public:
    TrenvikVesk(plugin::simulation::DeviceDelegate& delegate, plugin::simulation::Device* parent)
        : Device(delegate, parent) {
        writeStateVariable("displayReadBuf", darkFrame());
        writeStateVariable("displayWriteBuf", darkFrame());
    }

    void open() override {}
    void close() override {}
    void start() override {}
    void stop() override {}
    void write() override {}

    void read() override {
        writeStateVariable("displayReadBuf", readStateVariable("displayWriteBuf"));
        writeStateVariable("displayWriteBuf", darkFrame());
    }

    bool isConnected() const override { return true; }
};

class PlugsimInterface : public plugin::simulation::Interface {
public:
    PlugsimInterface()
        : Interface(plugin::plugin::PluginInfo("", boardType, "not specified", -1, -1, -1, -1)) {}

    plugin::simulation::Device* loadDevice(const char* type, plugin::simulation::DeviceDelegate& delegate,
                                           plugin::simulation::Device* parent) const override {
        if (std::strcmp(type, boardType) != 0)
            return nullptr;
        return new TrenvikVesk(delegate, parent);
    }
};

} // namespace

PLUGSIM_DEFINE_INTERFACE(PlugsimInterface)
