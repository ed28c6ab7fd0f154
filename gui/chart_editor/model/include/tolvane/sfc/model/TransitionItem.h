#pragma once

#include "tolvane/sfc/model/ModelItem.h"

namespace tolvane::sfc::model {

// A transition; it tells whether its condition parses.
class TransitionItem : public ModelItem {
public:
    TransitionItem(Model& model, std::shared_ptr<orvogen::sfc::SFCItem> item);

    int column() const override;
    int height() const override;
    int width() const override;
    QVariant data(DataRole role) const override;
    void setData(const QVariant& value, DataRole role) override;
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

    // Whether the core transition's condition parses now.
    bool conditionParses() const;

private:
    bool startsBranch() const;

    bool m_conditionValid = true;
};

} // namespace tolvane::sfc::model
