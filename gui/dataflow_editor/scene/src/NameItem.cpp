#include "tolvane/sdf/schematic/NameItem.h"

namespace tolvane::sdf::schematic {

NameItem::NameItem(const QString& name, QGraphicsItem* block) : QGraphicsTextItem(name, block) {}

} // namespace tolvane::sdf::schematic
