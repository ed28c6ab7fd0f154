#pragma once

#include <QMenu>

namespace tolvane::gui::menu {

// The "&Help" menu: the contents, the demonstration projects when the
// installation holds any (decided once), and the About box.
class Help : public QMenu {
    Q_OBJECT

public:
    explicit Help(QWidget* parent);

public slots:
    void translate();
};

} // namespace tolvane::gui::menu
