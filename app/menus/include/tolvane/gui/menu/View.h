#pragma once

#include <QMenu>

namespace tolvane::gui::menu {

// The "&View" menu: zoom, the message and undo-list windows, following the
// running subprogram and the connector labels.
class View : public QMenu {
    Q_OBJECT

public:
    explicit View(QWidget* parent);

public slots:
    void translate();
};

} // namespace tolvane::gui::menu
