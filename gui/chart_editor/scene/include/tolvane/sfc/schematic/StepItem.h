#pragma once

#include "tolvane/sfc/schematic/ModelItem.h"

#include <QFont>
#include <QString>

namespace tolvane::sfc::schematic {

class SDFEditor;
class StepItemEditor;

// A step: a box with the name and, below it, the subprogram the step runs;
// the chart's initial step has a double frame. A running step has a thick
// frame. Its actions open the subprogram and set its time slice. The box
// widens about its column's line for texts longer than it holds, at most to
// where the boxes of the columns beside it begin; a text that still does not
// fit is set smaller, down to a legible size, before it is cut.
class StepItem : public ModelItem {
    Q_OBJECT

public:
    StepItem(Model& scene, ModelIndex index);

    void updateGeometry() override;
    void setData(const QVariant& value, DataRole role) override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    int lineDown() const { return m_lineDown; }
    int lineUp() const { return m_lineUp; }
    StepItemEditor* nameEditor() const { return m_nameEditor; }
    SDFEditor* subprogramEditor() const { return m_subprogramEditor; }
    QAction* goToSubprogramAction() const { return m_goToSubprogram; }
    QAction* timeSliceAction() const { return m_timeSlice; }

signals:
    void raiseSDFView(tolvane::sfc::model::ModelIndex index);

public slots:
    void emit_raiseSDFView();
    void on_timeSliceAct_triggered();
    void translate();

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void updateToolTip();
    // The box's width for the texts, and the texts' fonts and places in it.
    void fitTexts();

    const bool m_initial;
    QRectF m_box{0, 0, 80, 40};
    int m_lineDown = 0;
    int m_lineUp = 0;
    QString m_name;
    StepItemEditor* m_nameEditor;
    SDFEditor* m_subprogramEditor;
    // The editors' fonts as made, before any is set smaller.
    const QFont m_nameFont;
    const QFont m_subprogramFont;
    QAction* m_goToSubprogram;
    QAction* m_timeSlice;
};

} // namespace tolvane::sfc::schematic
