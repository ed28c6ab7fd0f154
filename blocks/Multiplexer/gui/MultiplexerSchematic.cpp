// The multiplexer's symbol: the switch at the selected input.
#include "blocks/gui/Library.h"
#include "blocks/gui/SwitchPicture.h"

namespace {

struct InputSwitch {
    static constexpr int keys[] = {0, 1, 2, 3};
    static QString picture(int key) { return QStringLiteral("/multiplexer%1.png").arg(key); }
    // A selection beyond the last input passes the last one on.
    static int key(unsigned select) { return static_cast<int>(std::min(select, 3u)); }
};

class MultiplexerSchematic : public blocks::gui::SwitchPicture<InputSwitch> {
public:
    using SwitchPicture::SwitchPicture;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("ZEB GmbH", "Multiplexer",
                  unitWidget<MultiplexerSchematic>("ZEB GmbH Multiplexer", "schematic"))
