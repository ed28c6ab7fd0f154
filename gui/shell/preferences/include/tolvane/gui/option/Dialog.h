#pragma once

#include "zeb/qt/gui/option/Dialog.h"

namespace tolvane::gui::option {

// The application's preferences: the General and the code-generation page on
// the toolkit's options dialog. Built anew each time it is opened; it reads the
// settings then and writes them on Ok only.
class Dialog : public zeb::qt::gui::option::Dialog {
    Q_OBJECT

public:
    Dialog(QWidget* parent, QAction* action);

protected slots:
    void translate() override;
};

} // namespace tolvane::gui::option
