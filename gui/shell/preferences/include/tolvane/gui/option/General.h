#pragma once

#include "zeb/qt/gui/option/Page.h"

class QCheckBox;

namespace tolvane::gui::option {

// Whether the chooser of demonstration projects opens at start-up
// ("General/showTemplateSelector").
class General : public zeb::qt::gui::option::Page {
    Q_OBJECT

public:
    General();

    bool finish() override;

private slots:
    void translate();

private:
    QCheckBox* m_showTemplateSelector;
};

} // namespace tolvane::gui::option
