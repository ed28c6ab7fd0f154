#pragma once

#include <QToolBar>

namespace tolvane::project {

class SFCView;

// The main-program tab's fixed tool bar with the step, alternative-branch
// and jump insert tools.
class SFCToolBar : public QToolBar {
    Q_OBJECT

public:
    explicit SFCToolBar(SFCView& tab);

public slots:
    void translate();
};

} // namespace tolvane::project
