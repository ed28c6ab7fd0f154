/*
 * Holds a piece of text in the dataflow model: a position and a string, read and written by role.
 * Both ways in for a position, the constructor and setData(), pass through onTextGrid(), so the
 * stored one is already snapped to the model's GridSize.
 */
#include "tolvane/sdf/model/TextItem.h"

#include "tolvane/Helpers.h"
#include "tolvane/sdf/model/Model.h"

namespace tolvane::sdf::model {

namespace {

QPointF onTextGrid(const Model& model, const QPointF& position) {
    return tolvane::snapToGrid(position, model.data(ModelIndex(), GridSize).toDouble());
}

} // namespace

TextItem::TextItem(Model* model, ModelItem* group, const QString& text, const QPointF& position)
    : ModelItem(model, group, TextItemType), m_position(onTextGrid(*model, position)), m_text(text) {}

std::shared_ptr<TextItem> TextItem::create(Model* model, ModelItem* group, const QString& text,
                                           const QPointF& position) {
    // attach() runs on the finished item, once a shared_ptr owns it; an object still under
    // construction cannot hand out shared ownership of itself.
    std::shared_ptr<TextItem> item(new TextItem(model, group, text, position));
    item->attach();
    return item;
}

QVariant TextItem::data(DataRole role) const {
    const QVariant base = ModelItem::data(role);
    if (base.isValid())
        return base;
    switch (role) {
    case Position:
        return m_position;
    case Text:
        return m_text;
    default:
        return {};
    }
}

void TextItem::setData(const QVariant& value, DataRole role) {
    switch (role) {
    case Position:
        m_position = onTextGrid(*model(), value.toPointF());
        return;
    case Text:
        m_text = value.toString();
        return;
    default:
        return;
    }
}

} // namespace tolvane::sdf::model
