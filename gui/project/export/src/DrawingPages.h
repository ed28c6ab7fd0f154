#pragma once

#include <QPageSize>
#include <QRectF>

class QGraphicsScene;
class QPainter;
class QPrinter;

// How a scene's drawing goes onto a printed page.
namespace tolvane::project::exporting {

// Whether the scene has nothing to export: its scene rectangle is empty.
bool isEmptyScene(const QGraphicsScene& scene);
// The drawing at 110 scene units per inch in device pixels of the
// resolution, at the page's origin.
QRectF naturalTarget(const QRectF& drawing, int resolution);
// A page cut to the drawing at 110 scene units per inch.
QPageSize pageOfDrawing(const QRectF& drawing);
// The target as it goes on the printer's page, of which `reservedHeight`
// device pixels at the bottom stay free: a page too small for it turns to
// landscape when the drawing is wider than high; when it still does not fit,
// the null rectangle, which scales the drawing to the whole page.
QRectF fitOnPage(QPrinter& printer, const QRectF& target, double reservedHeight);
// Renders the scene's drawing into the target (null: the painter's whole
// device) on white, with its aspect ratio kept and without selection or
// focus; the scene keeps its background.
void renderDrawing(QPainter& painter, QGraphicsScene& scene, const QRectF& target);

} // namespace tolvane::project::exporting
