// The demultiplexer's symbol: the switch at the selected output, or at none.
#include "blocks/gui/Library.h"
#include "blocks/gui/SwitchPicture.h"

namespace {

constexpr int noOutput = -1;

struct OutputSwitch {
    static constexpr int keys[] = {0, 1, 2, 3, noOutput};
    static QString picture(int key) {
        return key == noOutput ? QStringLiteral("/demultiplexer_none.png")
                               : QStringLiteral("/demultiplexer%1.png").arg(key);
    }
    static int key(unsigned select) { return select < 4 ? static_cast<int>(select) : noOutput; }
};

class DemultiplexerSchematic : public blocks::gui::SwitchPicture<OutputSwitch> {
public:
    using SwitchPicture::SwitchPicture;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("ZEB GmbH", "Demultiplexer",
                  unitWidget<DemultiplexerSchematic>("ZEB GmbH Demultiplexer", "schematic"))
