#pragma once

#include <QMenu>

namespace tolvane::gui::menu {

// The "E&xtras" menu: the update check, the preferences and the languages.
class Extras : public QMenu {
    Q_OBJECT

public:
    explicit Extras(QWidget* parent);

private slots:
    void translate();
};

} // namespace tolvane::gui::menu
