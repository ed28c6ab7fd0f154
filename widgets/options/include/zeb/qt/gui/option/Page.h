#pragma once

#include <QWidget>

namespace zeb::qt::gui::option {

// One page of an options dialog. It applies its settings when the dialog is
// accepted, and may refuse, which keeps the dialog open.
class Page : public QWidget {
    Q_OBJECT

public:
    Page();

    // Applies the page; false keeps the dialog open.
    virtual bool finish();
};

} // namespace zeb::qt::gui::option
