#pragma once

#include "plugin/gui/UnitWidget.h"

namespace plugin::gui {

// A block's widget drawn inside its symbol in the dataflow editor (the view
// "schematic"), on the symbol's background colour.
class UnitSchematic : public UnitWidget {
    Q_OBJECT

public:
    explicit UnitSchematic(UnitDelegate& delegate);
};

} // namespace plugin::gui
