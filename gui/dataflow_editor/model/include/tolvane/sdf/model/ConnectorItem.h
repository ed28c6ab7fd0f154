#pragma once

#include "tolvane/sdf/model/VariableItem.h"

#include <QPointF>
#include <memory>

namespace orvogen::sdf {
class Connector;
}

namespace tolvane::sdf::model {

// An input or output of a block: its display attributes, the lines that end
// at it and, for an input, whether its net comes from a connector of another
// type. Hiding a connector removes its nets in one undo step.
class ConnectorItem : public VariableItem {
    Q_OBJECT

public:
    static std::shared_ptr<ConnectorItem> create(Model* model, ModelItem* group, ActorItem* block,
                                                 const std::shared_ptr<orvogen::sdf::Connector>& connector);
    ~ConnectorItem() override;

    QVariant data(DataRole role) const override;
    void setData(const QVariant& value, DataRole role) override;
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

    // Outputs never; inputs while editing, or while unconnected during a run.
    bool isWritable() const override;
    bool isModelProperty(const std::string& name) const override;
    // Hiding a connector takes its nets away first, in an undo step of its own.
    bool setProperty(const std::string& name, const zeb::core::variant::Variant& value) override;

    const std::shared_ptr<orvogen::sdf::Connector>& connector() const { return m_connector; }
    bool isInput() const;

public slots:
    // The translated texts are to be read again.
    void translate();

private:
    ConnectorItem(Model* model, ModelItem* group, ActorItem* block,
                  const std::shared_ptr<orvogen::sdf::Connector>& connector);

    // Sets the core flag without reacting to the change as to one from outside.
    void setVisible(const QVariant& value, DataRole role);
    void react(bool visible);
    void removeIncidentNets();
    void announceConnection(DataRole blockRole);

    std::shared_ptr<orvogen::sdf::Connector> m_connector;
    QList<ModelIndex> m_lines;
    QPointF m_scenePosition;
    bool m_typeMismatch = false;
    bool m_settingVisibility = false;
};

} // namespace tolvane::sdf::model
