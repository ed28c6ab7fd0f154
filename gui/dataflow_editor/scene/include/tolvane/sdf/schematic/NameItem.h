#pragma once

#include <QGraphicsTextItem>

namespace tolvane::sdf::schematic {

// The name of a block, below it.
class NameItem : public QGraphicsTextItem {
public:
    NameItem(const QString& name, QGraphicsItem* block);
};

} // namespace tolvane::sdf::schematic
