#pragma once

#include "tolvane/sfc/schematic/ModelItem.h"

namespace tolvane::sfc::schematic {

class JumpItemEditor;

// A jump: an arrow with the destination below it.
class JumpItem : public ModelItem {
public:
    JumpItem(Model& scene, ModelIndex index);

    void setData(const QVariant& value, DataRole role) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    JumpItemEditor* destinationEditor() const { return m_editor; }

private:
    JumpItemEditor* m_editor;
};

} // namespace tolvane::sfc::schematic
