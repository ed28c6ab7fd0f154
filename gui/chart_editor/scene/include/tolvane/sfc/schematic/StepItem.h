#pragma once

#include "tolvane/sfc/schematic/ModelItem.h"

#include <QString>

namespace tolvane::sfc::schematic {

class SDFEditor;
class StepItemEditor;

// A step: a box with the name and, below it, the subprogram the step runs;
// the chart's initial step has a double frame. A running step has a thick
// frame. Its actions open the subprogram and set its time slice.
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

    static constexpr QRectF boxRectangle{0, 0, 80, 40};

    const bool m_initial;
    int m_lineDown = 0;
    int m_lineUp = 0;
    QString m_name;
    StepItemEditor* m_nameEditor;
    SDFEditor* m_subprogramEditor;
    QAction* m_goToSubprogram;
    QAction* m_timeSlice;
};

} // namespace tolvane::sfc::schematic
