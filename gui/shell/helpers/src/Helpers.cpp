#include "tolvane/Helpers.h"

#include "util/XmlString.h"

#include <QPoint>

namespace tolvane {

std::filesystem::path toPath(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

std::filesystem::path toPath(const util::XmlString& text) {
    return text.utf16() ? std::filesystem::path(std::u16string(text.utf16())) : std::filesystem::path();
}

QString toQString(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

namespace {

// One axis: `rounded` is the coordinate rounded as QPointF::toPoint does.
double snapAxis(double exact, int rounded, double grid, bool down, bool up) {
    const int step = static_cast<int>(grid);
    if (step == 0)
        return exact;
    const double line = step * (rounded / step);
    const double distance = line - exact;
    if (!down && !up) {
        down = distance >= grid / 2;
        up = !down && -distance >= grid / 2;
    }
    if (down && distance > 0)
        return line - step;
    if (up && !down && distance < 0)
        return line + step;
    return line;
}

} // namespace

QPointF snapToGrid(const QPointF& point, double grid, int flags) {
    const QPoint rounded = point.toPoint();
    return {snapAxis(point.x(), rounded.x(), grid, flags & SnapXDown, flags & SnapXUp),
            snapAxis(point.y(), rounded.y(), grid, flags & SnapYDown, flags & SnapYUp)};
}

QPointF snapToGrid(double x, double y, double grid, int flags) {
    return snapToGrid(QPointF(x, y), grid, flags);
}

QList<QVariant> snapToGrid(const QList<QPointF>& points, double grid, int flags) {
    QList<QVariant> snapped;
    snapped.reserve(points.size());
    for (const QPointF& point : points)
        snapped.append(QVariant::fromValue(snapToGrid(point, grid, flags)));
    return snapped;
}

} // namespace tolvane
