#pragma once

#include "tolvane/sdf/unitdialog/StateWidgetTableItem.h"

namespace tolvane::sdf::unitdialog {

// The value of a variable: the stored one while editing, the running one
// while a program runs. An input fed by a line cannot be edited. A value the
// board did not take is shown in red, the refused value in the tool tip.
class StateWidgetTableValueItem : public StateWidgetTableItem {
    Q_OBJECT

public:
    StateWidgetTableValueItem(std::shared_ptr<model::Model> controller, model::ModelIndex index);

    void updateFlags();

private:
    void showNotWritten();

public slots:
    void on_dataChanged(tolvane::sdf::model::ModelIndex index, tolvane::sdf::model::DataRole role) override;
};

} // namespace tolvane::sdf::unitdialog
