/*
 * Holds the points of a curve as a table with the columns x and y, and guards every single edit: x
 * must stay within its range and between its neighbours, y within its range. Whole lists given to
 * setPoints(), also by importText(), are taken without these checks. The list never becomes empty,
 * which insertPoint() and the schematic scene rely on when they read its ends. Views follow
 * through the usual table signals, while modelDataChanged reports a change of the data as a whole,
 * after the table signals. The selected row is kept here too and moves along when rows are
 * inserted or removed.
 */
#include "zeb/qt/discreteapproximator/Model.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace zeb::qt::discreteapproximator {

using zeb::core::PointF;

namespace {

// A text field as a finite number; false for anything else.
bool approximatorReadNumber(const QString& field, double* value) {
    bool ok = false;
    *value = field.toDouble(&ok);
    return ok && std::isfinite(*value);
}

} // namespace

Model::Model(QObject* parent) : QAbstractTableModel(parent), m_points(defaultCurve()) {}

Points Model::defaultCurve() {
    Points curve;
    // Summed step by step, as the curve has always been made: the last x is
    // just below 2.
    for (double x = -2.0; x <= 2.0; x += 0.2)
        curve.append(PointF{x, std::tanh(x)});
    return curve;
}

void Model::setPoints(const Points& points) {
    const Points replacement = points.isEmpty() ? defaultCurve() : points;
    // Setting the same points again is silent and keeps the selection.
    if (replacement == m_points)
        return;
    beginResetModel();
    m_points = replacement;
    m_selectedRow = -1;
    endResetModel();
    emit modelDataChanged();
}

void Model::select(const QModelIndex& index) {
    if (!index.isValid() || index.row() >= m_points.size())
        return;
    const int oldRow = m_selectedRow;
    // The new row is stored before any signal goes out, because listeners ask for selectedRow()
    // when they repaint.
    m_selectedRow = index.row();
    if (oldRow >= 0)
        reportRowChanged(oldRow);
    emit selectedPointChanged(index);
    emit dataChanged(index, index);
}

void Model::setXRange(double lower, double upper) {
    m_xLower = lower;
    m_xUpper = upper;
}

void Model::setYRange(double lower, double upper) {
    m_yLower = lower;
    m_yUpper = upper;
}

bool Model::acceptsX(int row, double x) const {
    // Written as a negated test so that a NaN, for which both comparisons are false, is refused.
    if (!(x >= m_xLower && x <= m_xUpper))
        return false;
    // Equal x values are allowed; only a step past a neighbour breaks the order.
    if (row > 0 && x < m_points[row - 1].x)
        return false;
    return row + 1 >= m_points.size() || x <= m_points[row + 1].x;
}

bool Model::acceptsY(double y) const {
    return y >= m_yLower && y <= m_yUpper;
}

// Emits dataChanged for the one cell only. The callers emit modelDataChanged, so that setPoint()
// reports once even when both coordinates change.
bool Model::setX(int row, double x) {
    if (row < 0 || row >= m_points.size() || !acceptsX(row, x))
        return false;
    m_points[row].x = x;
    emit dataChanged(index(row, 0), index(row, 0));
    return true;
}

bool Model::setY(int row, double y) {
    if (row < 0 || row >= m_points.size() || !acceptsY(y))
        return false;
    m_points[row].y = y;
    emit dataChanged(index(row, 1), index(row, 1));
    return true;
}

bool Model::setPoint(int row, const PointF& point) {
    if (row < 0 || row >= m_points.size() || m_points[row] == point)
        return false;
    // Each coordinate is judged alone: with neighbours at x = 0 and 10, moving (5,1) to (12,2.5)
    // keeps x = 5 and still takes y = 2.5 if that is in range.
    const bool xTaken = setX(row, point.x);
    const bool yTaken = setY(row, point.y);
    if (!xTaken && !yTaken)
        return false;
    emit modelDataChanged();
    return true;
}

// Inserts a point before the given row, or after the last one if row equals the count, and selects
// it. Any other row is ignored.
void Model::insertPoint(int row) {
    const int count = static_cast<int>(m_points.size());
    if (row < 0 || row > count)
        return;
    PointF point;
    if (row == 0) {
        point = m_points.first();
        // Continues the spacing of the first two points: x = 0 and 10 give -10. A single point has
        // no spacing, so 25 is used.
        point.x -= count > 1 ? m_points[1].x - m_points[0].x : 25.0;
    } else if (row == count) {
        point = m_points.last();
        point.x += count > 1 ? m_points[count - 1].x - m_points[count - 2].x : 25.0;
    } else {
        point = m_points[row];
        // Halfway between the neighbours, with the y of the point that moves down a row.
        point.x = (m_points[row - 1].x + m_points[row].x) / 2.0;
    }
    // A point added beyond an end stays inside the x range; the order holds
    // as the end point itself lies inside.
    point.x = std::min(std::max(point.x, std::min(m_xLower, m_points.first().x)),
                       std::max(m_xUpper, m_points.last().x));
    beginInsertRows(QModelIndex(), row, row);
    m_points.insert(row, point);
    // Must happen before endInsertRows(), whose signal makes listeners read the selected row.
    if (m_selectedRow >= row)
        ++m_selectedRow;
    endInsertRows();
    emit modelDataChanged();
    select(index(row, 0));
}

int Model::insertPointAt(const PointF& value) {
    // A point with an x equal to existing ones goes after them. If no x is larger, the row is the
    // count and the point is appended.
    const auto larger = std::find_if(m_points.cbegin(), m_points.cend(),
                                     [&value](const PointF& point) { return point.x > value.x; });
    const int row = static_cast<int>(larger - m_points.cbegin());
    insertPoint(row);
    // insertPoint() has derived a point from the neighbours; this moves it to the wanted value. A
    // coordinate that is refused keeps the derived one.
    setPoint(row, value);
    return row;
}

void Model::removePoint(int row) {
    // The last remaining point cannot be removed.
    if (row < 0 || row >= m_points.size() || m_points.size() <= 1)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_points.removeAt(row);
    if (m_selectedRow == row)
        m_selectedRow = -1;
    else if (m_selectedRow > row)
        --m_selectedRow;
    endRemoveRows();
    emit modelDataChanged();
}

QString Model::exportText() const {
    QStringList lines;
    for (const PointF& point : m_points)
        lines.append(QString::number(point.x, 'g', 6) + QLatin1Char('\t') + QString::number(point.y, 'g', 6));
    return lines.join(QLatin1Char('\n'));
}

// Returns an empty string on success, otherwise a message for the user. Points are collected first
// and set only at the end, so a bad line leaves the model as it was.
QString Model::importText(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    Points points;
    const QStringList lines = text.split(lineBreak);
    for (int lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
        const QStringList fields = lines[lineIndex].split(blanks, Qt::SkipEmptyParts);
        if (fields.isEmpty())
            continue;
        PointF point;
        double* const coordinates[] = {&point.x, &point.y};
        // Fields after the second are ignored, and a line with one number leaves y at its initial
        // value.
        for (int field = 0; field < std::min<qsizetype>(fields.size(), 2); ++field) {
            if (!approximatorReadNumber(fields[field], coordinates[field]))
                return tr("The clipboard text was not imported: \"%1\" in line %2 is not a number.")
                    .arg(fields[field])
                    .arg(lineIndex + 1);
        }
        points.append(point);
    }
    if (points.isEmpty())
        return tr("The clipboard text was not imported: it holds no points.");
    setPoints(points);
    return QString();
}

int Model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_points.size());
}

int Model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant Model::data(const QModelIndex& index, int role) const {
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid() ||
        index.row() >= m_points.size() || index.column() > 1)
        return QVariant();
    const PointF& point = m_points[index.row()];
    return QString::number(index.column() == 0 ? point.x : point.y, 'g', 7);
}

QVariant Model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section;
    return section == 0 ? QStringLiteral("x") : QStringLiteral("y");
}

Qt::ItemFlags Model::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool Model::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid())
        return false;
    bool ok = false;
    const double coordinate = value.toDouble(&ok);
    if (!ok)
        return false;
    const bool taken = index.column() == 0 ? setX(index.row(), coordinate) : setY(index.row(), coordinate);
    if (taken)
        emit modelDataChanged();
    return taken;
}

void Model::reportRowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, 1));
}

} // namespace zeb::qt::discreteapproximator
