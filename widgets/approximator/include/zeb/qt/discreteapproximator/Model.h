#pragma once

#include "zeb/core/Containers.h"
#include "zeb/core/Geometry.h"

#include <QAbstractTableModel>

class QAction;

namespace zeb::qt::discreteapproximator {

using Points = zeb::core::Vector<zeb::core::PointF>;

// A function given by support points, one row each with the columns x and y.
// Every edit keeps x non-decreasing along the rows and both coordinates inside
// their ranges; a whole replacement is taken as it is. The model is never empty.
class Model : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit Model(QObject* parent = nullptr);

    // 21 points of tanh over [-2, 2].
    static Points defaultCurve();

    const Points& points() const { return m_points; }
    // Replaces all points (an empty list by the default curve) and clears the
    // selection; nothing happens when the points are the same.
    void setPoints(const Points& points);

    int selectedRow() const { return m_selectedRow; }
    void select(const QModelIndex& index);

    // Limits for edits; the present points stay as they are.
    void setXRange(double lower, double upper);
    void setYRange(double lower, double upper);

    QAction* helpAction() const { return m_helpAction; }
    void setHelpAction(QAction* action) { m_helpAction = action; }

    // Both coordinates, each by its own rule; false when neither was taken.
    bool setPoint(int row, const zeb::core::PointF& point);

    // Inserts a point at the row, derived from its neighbours, and selects it.
    void insertPoint(int row);
    // Inserts a point where it belongs by x and moves it to the value as far as
    // the rules allow; returns its row.
    int insertPointAt(const zeb::core::PointF& value);
    void removePoint(int row);

    // One line "x<TAB>y" per point.
    QString exportText() const;
    // Replaces the points by those of the text, one per line with x and y
    // separated by blanks (a missing y is 0). Text with a field that is no
    // finite number, or without any point, changes nothing; the returned
    // message says why (empty on success).
    QString importText(const QString& text);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void modelDataChanged();
    void selectedPointChanged(const QModelIndex& index);

private:
    bool acceptsX(int row, double x) const;
    bool acceptsY(double y) const;
    // Each stores the coordinate when the rules allow it and reports whether it did.
    bool setX(int row, double x);
    bool setY(int row, double y);
    void reportRowChanged(int row);

    Points m_points;
    int m_selectedRow = -1;
    double m_xLower = -2147483648.0;
    double m_xUpper = 2147483647.0;
    double m_yLower = -2147483648.0;
    double m_yUpper = 2147483647.0;
    QAction* m_helpAction = nullptr;
};

} // namespace zeb::qt::discreteapproximator
