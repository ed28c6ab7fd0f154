#pragma once

#include "plugin/gui/Interface.h"
#include "plugin/gui/PluginCallback.h"
#include "plugin/simulation/DataCallbackByKind.h"
#include "tolvane/sdf/model/ModelItem.h"
#include "util/XmlString.h"

#include <QMap>
#include <QPointF>
#include <QSize>
#include <QString>
#include <map>
#include <memory>
#include <string>

namespace plugin::gui {
class UnitWidget;
}

namespace orvogen::sdf {
class Actor;
class ActorVariantDescriptor;
namespace plugin {
class UnitDelegateImpl;
}
} // namespace orvogen::sdf

namespace tolvane::sdf::model {

class VariableItem;

// The item of one block: its layout (position, size, name display, dialog
// state), one child item per connector and state variable, and the host of
// the block type's GUI plug-in, whose library every block of the type shares.
// The plug-in's widgets (one per view, "dialog" or "schematic") reach the
// block through a delegate each and reach this item as their GUI-side
// callback: their writes to inputs become undoable edits, their transactions
// undo macros.
class ActorItem : public ModelItem,
                  public ::plugin::simulation::DataCallbackByKind<ActorItem, ::plugin::gui::UnitCallback> {
    Q_OBJECT

public:
    // Attached under the group after its children; a block without a name
    // gets its first one.
    static std::shared_ptr<ActorItem> create(Model* model, ModelItem* group,
                                             const std::shared_ptr<orvogen::sdf::Actor>& actor,
                                             const QPointF& position, const QSize& size, bool nameVisible,
                                             bool temporary);
    // The same, not attached: for an edit that attaches it itself.
    static std::shared_ptr<ActorItem> createDetached(Model* model, ModelItem* group,
                                                     const std::shared_ptr<orvogen::sdf::Actor>& actor,
                                                     const QPointF& position, const QSize& size,
                                                     bool nameVisible);
    ~ActorItem() override;

    QVariant data(DataRole role) const override;
    void setData(const QVariant& value, DataRole role) override;

    const std::shared_ptr<orvogen::sdf::Actor>& actor() const { return m_actor; }
    // The plug-in's widget for the view, made on the first request when
    // `create` is set; null when the plug-in offers none.
    QObject* widget(const std::string& view, bool create);
    // Announces the removal of the connector and state-variable items and
    // their groups and forgets them: for a block that is thrown away.
    void unregisterChildren();
    ModelIndex inputIndex(const std::string& name) const { return m_inputs.value(name); }
    ModelIndex outputIndex(const std::string& name) const { return m_outputs.value(name); }
    ModelIndex stateVariableIndex(const std::string& name) const { return m_stateVariables.value(name); }

    // The GUI-side callback of the block's widgets: reads go to the actor,
    // writes become undoable edits (VariableOperations<ActorItem>).
    void beginTransaction(const QString& description) override;
    void endTransaction() override;
    void setValueChangedAsync() override {}
    QString trans(const QString& text) const override;
    QAction* helpAction(const QString& context) const override;
    QIcon icon() const override;
    QString currentLanguage() const override;
    QString basePath() const override;

public slots:
    void translate();
    void on_widgetDestroyed(QObject* widget);

private:
    friend struct ::plugin::simulation::VariableOperations<ActorItem>;
    struct WidgetEntry;
    using Names = QMap<std::string, ModelIndex>;
    using Kind = ::plugin::simulation::VariableKind;

    ActorItem(Model* model, ModelItem* group, const std::shared_ptr<orvogen::sdf::Actor>& actor,
              const QPointF& position, const QSize& size, bool nameVisible, bool temporary);

    std::shared_ptr<orvogen::sdf::ActorVariantDescriptor> variant() const;
    void rename(const QString& name);
    QString deviceName() const;
    QString toolTip() const;
    // Whether the plug-in offers a widget for the view.
    bool offersWidget(const char* view) const;
    QList<ModelIndex> connectorsOf(int direction) const;
    // "input connector ", "output connector " or "state variable ", as warnings name them.
    static const char* describe(Kind kind);
    // For an input, output or state variable.
    VariableItem* variableItem(Kind kind, const char* name) const;
    void writeVariable(Kind kind, const char* name, const zeb::core::variant::Variant& value);
    bool setVariableProperty(Kind kind, const char* name, const char* property,
                             const zeb::core::variant::Variant& value);
    // Ends the plug-in transactions a widget left open.
    void closeOpenTransactions();

    const util::XmlString m_identifier;
    ::plugin::gui::Interface* const m_interface;
    std::map<std::string, std::unique_ptr<WidgetEntry>> m_widgets;
    QPointF m_position;
    QSize m_size;
    std::shared_ptr<orvogen::sdf::Actor> m_actor;
    std::shared_ptr<ModelItem> m_connectorGroup;
    Names m_inputs;
    Names m_outputs;
    std::shared_ptr<ModelItem> m_stateVariableGroup;
    Names m_stateVariables;
    QString m_dialogObjectName;
    bool m_nameVisible;
    bool m_dialogVisible = false;
    bool m_renameAllowed = true;
    bool m_temporary;
    int m_openTransactions = 0;
};

} // namespace tolvane::sdf::model

extern template class ::plugin::simulation::DataCallbackByKind<tolvane::sdf::model::ActorItem,
                                                               ::plugin::gui::UnitCallback>;
