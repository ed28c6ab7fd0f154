#pragma once

#include "zeb/core/Containers.h"
#include "zeb/core/Geometry.h"

#include <QTabWidget>

class QAction;

namespace zeb::qt::discreteapproximator {

class Model;
class TableView;
namespace schematic {
class Model;
class View;
} // namespace schematic

// An editor for a function given by support points: a schematic to drag and
// insert points in (tab 0) and a table of the values (tab 1), both over one model.
class View : public QTabWidget {
    Q_OBJECT

public:
    explicit View(QWidget* parent = nullptr);
    ~View() override;

    zeb::core::Vector<zeb::core::PointF> data() const;
    void setData(const zeb::core::Vector<zeb::core::PointF>& points);

    // The marker of the current input value, hidden at first.
    void setPoint(const zeb::core::PointF& point);
    void setPoint(double x, double y);
    void setShowPointEnabled(bool enabled);

    // Limits for edits; the present points stay as they are.
    void setXRange(double lower, double upper);
    void setYRange(double lower, double upper);
    void setXAxisText(const QString& text);
    void setYAxisText(const QString& text);
    // Ends every context menu; not owned.
    void setHelpAction(QAction* action);

    Model* model() const { return m_model; }
    schematic::Model* scene() const { return m_scene; }
    schematic::View* schematicView() const { return m_schematicView; }
    TableView* tableView() const { return m_tableView; }

signals:
    void dataChanged();

public slots:
    void translate();

private:
    Model* m_model;
    schematic::Model* m_scene;
    schematic::View* m_schematicView;
    TableView* m_tableView;
};

} // namespace zeb::qt::discreteapproximator
