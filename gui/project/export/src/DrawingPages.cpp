/*
 * Works out how large a drawing becomes on paper and renders it there. A natural size comes from
 * the scene units and the resolution, fitOnPage() checks it against the printer's page, and
 * renderDrawing() accepts the result, including the null rectangle that means scaling.
 */
#include "DrawingPages.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPrinter>

namespace tolvane::project::exporting {

namespace {

const double sceneUnitsPerInch = 110;

bool exceedsPage(const QRectF& target, const QRectF& page) {
    return target.width() > page.width() || target.height() > page.height();
}

QRectF pageLessReserve(const QPrinter& printer, double reservedHeight) {
    QRectF page = printer.pageRect(QPrinter::DevicePixel);
    page.setHeight(page.height() - reservedHeight);
    return page;
}

} // namespace

bool isEmptyScene(const QGraphicsScene& scene) {
    const QRectF sceneRect = scene.sceneRect();
    // Written as a negation so that a NaN size counts as empty too.
    return !(sceneRect.width() > 0) || !(sceneRect.height() > 0);
}

QRectF naturalTarget(const QRectF& drawing, int resolution) {
    // At 300 dpi, a drawing of 220 by 110 units becomes 600 by 300 pixels.
    const double scale = resolution / sceneUnitsPerInch;
    return QRectF(0, 0, drawing.width() * scale, drawing.height() * scale);
}

QPageSize pageOfDrawing(const QRectF& drawing) {
    // ExactMatch keeps a drawing close to a standard size from being snapped to it.
    return QPageSize(drawing.size() / sceneUnitsPerInch, QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

QRectF fitOnPage(QPrinter& printer, const QRectF& target, double reservedHeight) {
    if (!exceedsPage(target, pageLessReserve(printer, reservedHeight)))
        return target;
    // The page is measured again below because turning it swaps its sides; the printer stays in
    // landscape even if the drawing still does not fit.
    if (target.width() > target.height())
        printer.setPageOrientation(QPageLayout::Landscape);
    return exceedsPage(target, pageLessReserve(printer, reservedHeight)) ? QRectF() : target;
}

void renderDrawing(QPainter& painter, QGraphicsScene& scene, const QRectF& target) {
    scene.clearSelection();
    const QBrush background = scene.backgroundBrush();
    scene.setBackgroundBrush(Qt::white);
    scene.clearFocus();
    scene.render(&painter, target, scene.itemsBoundingRect(), Qt::KeepAspectRatio);
    scene.setBackgroundBrush(background);
}

} // namespace tolvane::project::exporting
