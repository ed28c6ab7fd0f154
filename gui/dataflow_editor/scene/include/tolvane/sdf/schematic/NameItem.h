#pragma once

#include "tolvane/graphics/LineEdit.h"

namespace tolvane::sdf::schematic {

class ActorItem;
class Model;

// The name of a block, below it, edited in place. A changed name must be
// unique in the subprogram; it is renamed through one undo step.
class NameItem : public tolvane::graphics::LineEdit {
    Q_OBJECT

public:
    NameItem(Model* schematic, ActorItem* block);

    bool isAcceptable() override;
    void notAcceptable() override;
    void commit() override;

private:
    Model* const m_schematic;
    ActorItem* const m_block;
};

} // namespace tolvane::sdf::schematic
