/*
 * Edits one coordinate of a point in a line edit, which shows the stored value with six
 * significant digits. A number typed there goes to the model through setData(), which may still
 * refuse it by its order and range rules.
 */
#include "zeb/qt/discreteapproximator/Delegate.h"

#include "zeb/qt/discreteapproximator/Model.h"

#include <QLineEdit>

namespace zeb::qt::discreteapproximator {

QWidget* Delegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    return new QLineEdit(parent);
}

void Delegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const auto* model = qobject_cast<const Model*>(index.model());
    // With another kind of model, or a row past the end, the editor keeps the text it has.
    if (model == nullptr || index.row() >= model->points().size())
        return;
    const auto& point = model->points()[index.row()];
    static_cast<QLineEdit*>(editor)->setText(
        QString::number(index.column() == 0 ? point.x : point.y, 'g', 6));
}

void Delegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    QString text = static_cast<QLineEdit*>(editor)->text();
    bool ok = false;
    // A decimal comma counts as a point, so "1,5" gives 1.5. Text that is no number is dropped and
    // the cell keeps its value.
    const double value = text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (ok)
        model->setData(index, value, Qt::EditRole);
}

void Delegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                    const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

} // namespace zeb::qt::discreteapproximator
