#pragma once

#include "tolvane/sdf/model/ModelItem.h"

namespace tolvane::sdf::model {

class NetItem;

// One drawn segment of a net, from a connector or line to a connector or line.
class LineItem : public ModelItem {
public:
    static std::shared_ptr<LineItem> create(Model* model, ModelItem* parent, const ModelIndex& start,
                                            const ModelIndex& end);

    QVariant data(DataRole role) const override;
    // LineStart and LineEnd.
    void setData(const QVariant& value, DataRole role) override;

    // The nearest ancestor that is a net.
    NetItem* net() const;

private:
    LineItem(Model* model, ModelItem* parent, const ModelIndex& start, const ModelIndex& end);

    ModelIndex m_start;
    ModelIndex m_end;
};

} // namespace tolvane::sdf::model
