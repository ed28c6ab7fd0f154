#pragma once

#include "tolvane/sdf/model/ModelItem.h"

#include <QPointF>
#include <QString>

namespace tolvane::sdf::model {

// A free text on the schematic, always placed on the grid.
class TextItem : public ModelItem {
public:
    static std::shared_ptr<TextItem> create(Model* model, ModelItem* group, const QString& text,
                                            const QPointF& position);

    // Position and Text.
    QVariant data(DataRole role) const override;
    void setData(const QVariant& value, DataRole role) override;

private:
    TextItem(Model* model, ModelItem* group, const QString& text, const QPointF& position);

    QPointF m_position;
    QString m_text;
};

} // namespace tolvane::sdf::model
