#pragma once

#include <QMenu>

namespace zeb::qt::discreteapproximator {

class Model;

// The editing menu for a row of the model (-1 for none): inserting and removing
// points, the clipboard, and the model's help action.
class ContextMenu : public QMenu {
    Q_OBJECT

public:
    ContextMenu(int row, Model* model, QWidget* parent = nullptr);

public slots:
    void on_insertPointBefore();
    void on_insertPointAfter();
    void on_removePoint();
    void on_importFromClipboard();
    void on_exportToClipboard();

private:
    int m_row;
    Model* m_model;
};

} // namespace zeb::qt::discreteapproximator
