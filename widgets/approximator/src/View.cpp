/*
 * Joins the graphic and the table as two tabs over one shared point model, so an edit in either
 * appears in both. The public calls are passed on: data and ranges to the point model, the cross
 * and the axis names to the scene. A change of the data comes back out as dataChanged.
 */
#include "zeb/qt/discreteapproximator/View.h"

#include "zeb/qt/discreteapproximator/Model.h"
#include "zeb/qt/discreteapproximator/TableView.h"
#include "zeb/qt/discreteapproximator/schematic/Model.h"
#include "zeb/qt/discreteapproximator/schematic/View.h"
#include "zeb/qt/translation/Manager.h"

namespace zeb::qt::discreteapproximator {

View::View(QWidget* parent)
    : QTabWidget(parent), m_model(new Model(this)), m_scene(new schematic::Model(m_model, this)),
      m_schematicView(new schematic::View(m_scene, this)), m_tableView(new TableView(m_model, this)) {
    // The tabs start without titles; translate() sets them by position, so it depends on this
    // order.
    addTab(m_schematicView, QString());
    addTab(m_tableView, QString());
    setTabPosition(QTabWidget::South);
    setTabShape(QTabWidget::Triangular);
    connect(m_model, &Model::modelDataChanged, this, &View::dataChanged);
    connect(&translation::Manager::singleton(), &translation::Manager::languageChanged, this,
            &View::translate);
    translate();
}

View::~View() {
    // A cell still being edited is committed while the children close, when
    // this object is no longer a View.
    disconnect(m_model, nullptr, this, nullptr);
}

zeb::core::Vector<zeb::core::PointF> View::data() const {
    return m_model->points();
}

// An empty list brings back the default curve, and points equal to the present ones cause no
// signal.
void View::setData(const zeb::core::Vector<zeb::core::PointF>& points) {
    m_model->setPoints(points);
}

void View::setPoint(const zeb::core::PointF& point) {
    m_scene->setCrossPoint(point);
}

void View::setPoint(double x, double y) {
    setPoint(zeb::core::PointF{x, y});
}

void View::setShowPointEnabled(bool enabled) {
    m_scene->setCrossVisible(enabled);
}

// Limits later edits only; points already held are neither moved nor removed.
void View::setXRange(double lower, double upper) {
    m_model->setXRange(lower, upper);
}

void View::setYRange(double lower, double upper) {
    m_model->setYRange(lower, upper);
}

void View::setXAxisText(const QString& text) {
    m_scene->setAxisText(Qt::Horizontal, text);
}

void View::setYAxisText(const QString& text) {
    m_scene->setAxisText(Qt::Vertical, text);
}

void View::setHelpAction(QAction* action) {
    m_model->setHelpAction(action);
}

// Runs once from the constructor and again at each change of language.
void View::translate() {
    setTabText(0, tr("Graphics"));
    setTabText(1, tr("Table"));
}

} // namespace zeb::qt::discreteapproximator
