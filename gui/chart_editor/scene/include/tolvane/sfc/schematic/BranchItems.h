#pragma once

#include "tolvane/sfc/schematic/ModelItem.h"

namespace tolvane::sfc::schematic {

// The lines where branches open and close: single for alternative, double
// for parallel branches, as wide as the branches below them. A single line
// right after a double one, or right before it, shares its row and stands on
// the nearer of the double lines.
class BranchItem : public ModelItem {
public:
    BranchItem(Model& scene, ModelIndex index, double height);

    void updateGeometry() override;
    QPainterPath shape() const override;

protected:
    // Where the (upper) line stands in the item's row.
    virtual double lineY() const = 0;
    // The rectangle, reaching out 2 on the sides and `above` and `below`.
    QPainterPath hitArea(double above, double below) const;
    // The bounding rectangle taking in the shape, where a click must fall.
    QRectF boundsWithShape() const;

private:
    const double m_height;
};

class AlternativeBranchOpenItem : public BranchItem {
public:
    AlternativeBranchOpenItem(Model& scene, ModelIndex index);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The split's line after an item of this kind.
    static double lineYAfter(ItemKind previous);
    // On a join's lower line the split is grabbed below it, the join above.
    QPainterPath shape() const override;
    QRectF boundingRect() const override;

protected:
    double lineY() const override;
};

class AlternativeBranchCloseItem : public BranchItem {
public:
    AlternativeBranchCloseItem(Model& scene, ModelIndex index);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The join's line before an item of this kind.
    static double lineYBefore(ItemKind next);
    // On a fork's upper line the join is grabbed above it, the fork below.
    QPainterPath shape() const override;
    QRectF boundingRect() const override;

protected:
    double lineY() const override;
};

class ParallelBranchOpenItem : public BranchItem {
public:
    static constexpr double upperLineY = 33;
    ParallelBranchOpenItem(Model& scene, ModelIndex index);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    double lineY() const override { return upperLineY; }
};

class ParallelBranchCloseItem : public BranchItem {
public:
    static constexpr double upperLineY = 5;
    static constexpr double lowerLineY = upperLineY + 2;
    ParallelBranchCloseItem(Model& scene, ModelIndex index);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    double lineY() const override { return upperLineY; }
};

} // namespace tolvane::sfc::schematic
