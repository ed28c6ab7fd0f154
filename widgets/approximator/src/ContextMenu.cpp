/*
 * Builds its entries once, in the constructor, from the row, the clipboard and the model's state
 * at that moment; each entry then calls a slot that passes the stored row or the clipboard text to
 * the model.
 */
#include "zeb/qt/discreteapproximator/ContextMenu.h"

#include "zeb/core/Log.h"
#include "zeb/qt/discreteapproximator/Model.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zeb::qt::discreteapproximator {

ContextMenu::ContextMenu(int row, Model* model, QWidget* parent) : QMenu(parent), m_row(row), m_model(model) {
    if (m_row >= 0) {
        addAction(tr("Insert point before"), this, &ContextMenu::on_insertPointBefore);
        addAction(tr("Insert point after"), this, &ContextMenu::on_insertPointAfter);
        // The model is never empty, so its last point cannot be removed.
        addAction(tr("Remove point"), this, &ContextMenu::on_removePoint)
            ->setEnabled(m_model->rowCount() > 1);
        addSeparator();
    }
    addAction(tr("Import from clipboard"), this, &ContextMenu::on_importFromClipboard)
        ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    addAction(tr("Export to clipboard"), this, &ContextMenu::on_exportToClipboard);
    if (m_model->helpAction() != nullptr) {
        addSeparator();
        // The menu only shows this action and does not take ownership of it.
        addAction(m_model->helpAction());
    }
}

void ContextMenu::on_insertPointBefore() {
    m_model->insertPoint(m_row);
}

void ContextMenu::on_insertPointAfter() {
    // For the last row this equals the row count: with 21 points, row 20 gives 21, the place
    // behind the end.
    m_model->insertPoint(m_row + 1);
}

void ContextMenu::on_removePoint() {
    m_model->removePoint(m_row);
}

void ContextMenu::on_importFromClipboard() {
    // A non-empty message means the points are unchanged.
    const QString refusal = m_model->importText(QGuiApplication::clipboard()->text());
    if (!refusal.isEmpty())
        zeb::core::Log::singleton() << refusal.toStdString() << '\n';
}

void ContextMenu::on_exportToClipboard() {
    QGuiApplication::clipboard()->setText(m_model->exportText());
}

} // namespace zeb::qt::discreteapproximator
