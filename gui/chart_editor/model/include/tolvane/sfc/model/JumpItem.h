#pragma once

#include "tolvane/sfc/model/ModelItem.h"

#include <QString>

namespace tolvane::sfc::model {

// A jump; "RETURN" stands for a jump without destination.
class JumpItem : public ModelItem {
public:
    JumpItem(Model& model, std::shared_ptr<orvogen::sfc::SFCItem> item);

    int height() const override;
    int width() const override { return 1; }
    QVariant data(DataRole role) const override;
    void setData(const QVariant& value, DataRole role) override;
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

    // Whether the chart has a step of that name.
    bool isValidDestination(const QString& name) const;

private:
    QString destinationName() const;
    QStringList destinationNames() const;
};

} // namespace tolvane::sfc::model
