#pragma once

#include "tolvane/sfc/model/ModelItem.h"

namespace tolvane::sfc::model {

// A step of the chart; the chart's root step has the kind InitialStep.
class StepItem : public ModelItem {
public:
    using ModelItem::ModelItem;

    int column() const override;
    int height() const override { return 1; }
    int width() const override;
    QVariant data(DataRole role) const override;
    void setData(const QVariant& value, DataRole role) override;
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

private:
    bool startsBranch() const;
};

} // namespace tolvane::sfc::model
