#pragma once

#include <QMenu>

namespace zeb::qt::translation {

// The "&Languages" menu: the manager's language entries as they are when the
// menu is made.
class Menu : public QMenu {
    Q_OBJECT

public:
    explicit Menu(QWidget* parent = nullptr);

private slots:
    void translate();
};

} // namespace zeb::qt::translation
