#pragma once

#include "tolvane/sfc/schematic/ModelItem.h"

namespace tolvane::sfc::schematic {

// The lines where branches open and close: single for alternative, double
// for parallel branches, as wide as the branches below them.
class BranchItem : public ModelItem {
public:
    BranchItem(Model& scene, ModelIndex index, double y, double height);

    void updateGeometry() override;
    QPainterPath shape() const override;

private:
    const double m_y;
    const double m_height;
};

class AlternativeBranchOpenItem : public BranchItem {
public:
    AlternativeBranchOpenItem(Model& scene, ModelIndex index);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

class AlternativeBranchCloseItem : public BranchItem {
public:
    AlternativeBranchCloseItem(Model& scene, ModelIndex index);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

class ParallelBranchOpenItem : public BranchItem {
public:
    ParallelBranchOpenItem(Model& scene, ModelIndex index);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

class ParallelBranchCloseItem : public BranchItem {
public:
    ParallelBranchCloseItem(Model& scene, ModelIndex index);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

} // namespace tolvane::sfc::schematic
