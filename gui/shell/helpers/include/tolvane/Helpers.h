#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QVariant>
#include <filesystem>

namespace util {
class XmlString;
}

// Conversions and grid rounding that the GUI library's classes share; they
// hold no state and may be called from any thread.
namespace tolvane {

// Paths keep their text unchanged: the UTF-16 text in the path's native encoding.
std::filesystem::path toPath(const QString& text);
std::filesystem::path toPath(const util::XmlString& text);
QString toQString(const std::filesystem::path& path);

// How snapToGrid rounds, per axis; without a bit of an axis it takes the
// nearer grid line (half a grid goes away from zero).
enum SnapFlag {
    SnapXDown = 1,
    SnapXUp = 2,
    SnapYDown = 4,
    SnapYUp = 8,
};

// Rounds to the editors' grid: lines at multiples of the grid truncated to an
// integer, while "nearer" compares with half the exact grid.
QPointF snapToGrid(const QPointF& point, double grid, int flags = 0);
QPointF snapToGrid(double x, double y, double grid, int flags = 0);
// One QVariant holding the snapped point per point, in order.
QList<QVariant> snapToGrid(const QList<QPointF>& points, double grid, int flags = 0);

} // namespace tolvane
