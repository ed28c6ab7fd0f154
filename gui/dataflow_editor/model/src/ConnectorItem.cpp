/*
 * Links a connector of an actor with its item in the editor: it answers roles from the connector,
 * keeps the list of attached lines and turns the connector's notifications into item
 * notifications. Visibility ties these together, since hiding a connector also removes its nets. A
 * change can start at the item, through setProperty() or setData(), or at the connector itself,
 * which arrives in on_notify() and is recorded by react(). The flag m_settingVisibility tells the
 * two apart, so that an edit made by the item is not recorded again.
 */
#include "tolvane/sdf/model/ConnectorItem.h"

#include "ScopedMacro.h"
#include "orvogen/model/Variable.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvoutil/Log.h"
#include "tolvane/project/Execution.h"
#include "tolvane/project/GlobalVariable.h"
#include "tolvane/project/Project.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/DataflowServices.h"
#include "tolvane/sdf/model/LineItem.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/model/NetItem.h"
#include "tolvane/sdf/model/VariableProperty.h"
#include "tolvane/sdf/model/actions/RemoveDelay.h"
#include "tolvane/sdf/model/actions/RemoveNet.h"
#include "tolvane/sdf/model/actions/SetData.h"
#include "util/InQuotes.h"
#include "zeb/qt/translation/Manager.h"

namespace tolvane::sdf::model {

ConnectorItem::ConnectorItem(Model* model, ModelItem* group, ActorItem* block,
                             const std::shared_ptr<orvogen::sdf::Connector>& connector)
    : VariableItem(model, group, ConnectorItemType, block, connector.get()), m_connector(connector) {
    QObject::connect(&zeb::qt::translation::Manager::singleton(),
                     &zeb::qt::translation::Manager::languageChanged, this, &ConnectorItem::translate);
    translate();
    namespace core = orvogen::observer;
    // Only the roles on_notify() handles itself are registered here; others that arrive are handed
    // to VariableItem.
    for (const core::DataRole role :
         {core::ConnectorPositionChanged, core::DescriptionChanged, core::ConnectorSideChanged,
          core::ConnectorHiddenChanged, core::ConnectorConnected, core::ConnectorDisconnected})
        m_connector->registerObserver(role, this);
}

// The connector is shared and can outlive this item, so the registrations end here, while
// on_notify() still belongs to a complete object.
ConnectorItem::~ConnectorItem() {
    detachFromObservables();
}

std::shared_ptr<ConnectorItem>
ConnectorItem::create(Model* model, ModelItem* group, ActorItem* block,
                      const std::shared_ptr<orvogen::sdf::Connector>& connector) {
    std::shared_ptr<ConnectorItem> item(new ConnectorItem(model, group, block, connector));
    item->attach();
    return item;
}

bool ConnectorItem::isInput() const {
    return m_connector->getDirection() == orvogen::sdf::ConnectorDirectionType::Input;
}

void ConnectorItem::translate() {
    notify(Retranslated);
}

// The connector's presentation is asked for only where a role needs it:
// made on first use, it is kept for good.
QVariant ConnectorItem::data(DataRole role) const {
    switch (role) {
    case Position:
        return m_scenePosition;
    case ToolTip:
        return DataflowServices::get().translateTypeText(block()->actor()->getTypeId(),
                                                         m_connector->getInfo()->description().toQString());
    case ConnectorPosition:
        return m_connector->getInfo()->getPosition();
    case Direction:
        return isInput() ? 0 : 1;
    case ConnectorSide:
        return m_connector->getInfo()->getSide();
    case Lines:
        return QVariant::fromValue(m_lines);
    case LineCount:
        return static_cast<int>(m_lines.size());
    case ValueDisplayed:
        return m_connector->getInfo()->isValueDisplayed();
    case TypeMismatch:
        return m_typeMismatch;
    case ValueText:
        // With tool tips switched on in the model, the text shown for the value is the connector's
        // description instead.
        return model()->showToolTips() ? data(ToolTip) : VariableItem::data(role);
    case Displayed:
        return m_connector->isVisible();
    default:
        return VariableItem::data(role);
    }
}

void ConnectorItem::setData(const QVariant& value, DataRole role) {
    switch (role) {
    case Position:
        m_scenePosition = value.toPointF();
        // The lines end at this connector, so each one is told to update its geometry after the
        // new position is stored.
        for (const ModelIndex& line : m_lines)
            model()->setData(line, QVariant(0), LineGeometry);
        return;
    case LineAttached: {
        m_lines.append(value.value<ModelIndex>());
        // The mismatch is tracked at inputs only: the type name of the net's source is compared
        // with the input's own. An output just records the line.
        if (!isInput())
            return;
        const auto line = std::dynamic_pointer_cast<LineItem>(model()->modelItem(m_lines.first()));
        const NetItem* net = line ? line->net() : nullptr;
        m_typeMismatch = net && net->source()->data(TypeName) != data(TypeName);
        return;
    }
    case LineDetached:
        m_lines.removeAll(value.value<ModelIndex>());
        m_typeMismatch = false;
        return;
    case ValueRefresh: {
        // A refresh for an output, or for a connected input outside editing mode, is dropped
        // silently.
        if (!isWritable())
            return;
        const auto typed = value.value<zeb::core::variant::Variant>();
        // A run holds its own values: the edit goes to the run, and the
        // project keeps it too.
        if (project()->getMode() != tolvane::project::Project::EditingMode)
            if (tolvane::project::Execution* execution = project()->getExecution())
                execution->write(variable(), typed, nullptr);
        variable()->write(typed);
        return;
    }
    case Displayed:
        setVisible(value, role);
        return;
    case Property:
        // A "visible" set through an undo command is one already: the command
        // that hid the connector took its nets away before.
        if (value.value<VariableProperty>().name == orvogen::model::Variable::visibleProperty) {
            setVisible(value, role);
            return;
        }
        [[fallthrough]];
    default: {
        // The actor's exclusive lock is held until the base class has stored the value and is
        // released at the end of this block. The braces are needed, as a case label may not jump
        // past the lock's initialisation.
        orvogen::model::Program::ScopedLock lock;
        block()->actor()->getExclusiveLock(lock);
        VariableItem::setData(value, role);
        return;
    }
    }
}

// Setting the property makes the connector send ConnectorHiddenChanged back to this item. The flag
// is raised around the call so that on_notify() still updates the views but does not call react(),
// which would push a second command for the same change.
void ConnectorItem::setVisible(const QVariant& value, DataRole role) {
    m_settingVisibility = true;
    if (role == Displayed)
        m_connector->setProperty(orvogen::model::Variable::visibleProperty,
                                 zeb::core::variant::Variant::fromBool(value.toBool()));
    else
        VariableItem::setData(value, role);
    m_settingVisibility = false;
}

// Outside editing mode a connected input is not writable, while an unconnected one still is.
// Outputs are never writable.
bool ConnectorItem::isWritable() const {
    if (!isInput())
        return false;
    return project()->getMode() == tolvane::project::Project::EditingMode || m_lines.isEmpty();
}

bool ConnectorItem::isModelProperty(const std::string& name) const {
    return name == orvogen::model::Variable::visibleProperty || VariableItem::isModelProperty(name);
}

// Only hiding a connector that has lines needs extra work; showing it, hiding a bare one and all
// other properties go straight to the base class. The nets are removed before the property is set,
// so the connector has no lines left when it disappears.
bool ConnectorItem::setProperty(const std::string& name, const zeb::core::variant::Variant& value) {
    const bool hiding =
        name == orvogen::model::Variable::visibleProperty && !value.toBool() && !m_lines.isEmpty();
    if (!hiding)
        return VariableItem::setProperty(name, value);
    // The nets go in the same undo step as the property.
    ScopedMacro macro(*model(), tr("remove incident edges"));
    removeIncidentNets();
    return VariableItem::setProperty(name, value);
}

// Works on a copy because the removals change m_lines during the loop. An index that no longer
// leads to a line with a net is skipped.
void ConnectorItem::removeIncidentNets() {
    // Each removal takes its line from the list.
    const QList<ModelIndex> lines = m_lines;
    for (const ModelIndex& index : lines) {
        const auto line = std::dynamic_pointer_cast<LineItem>(model()->modelItem(index));
        NetItem* net = line ? line->net() : nullptr;
        if (!net)
            continue;
        // The command gets a shared pointer to the net, not the raw one, so the net can outlive
        // its removal for as long as the command needs it.
        model()->push(new actions::RemoveNet(model(), std::static_pointer_cast<NetItem>(net->getPtr())));
        model()->push(new actions::RemoveDelay(model()));
    }
}

// Records a visibility change that was made at the connector and not through this item. Exceptions
// are logged here and do not travel back into the code that sent the notification.
void ConnectorItem::react(bool visible) {
    try {
        if (!visible && !m_lines.isEmpty()) {
            ScopedMacro macro(*model(), tr("remove incident edges"));
            removeIncidentNets();
        }
        // The old value is given explicitly because the connector has already changed: left to
        // read it at redo, the command would find the new value and undo would do nothing. When it
        // runs, it comes back through setVisible(), whose flag stops another call of react().
        model()->push(new actions::SetData(model(), getPtr(), QVariant(visible), QVariant(!visible),
                                           Displayed, QString()));
    } catch (const std::exception& error) {
        orvoutil::Log::singleton() << orvoutil::Log::Error << "Could not remove the nets of connector "
                                   << util::inQuotes(variable()->getVarName()) << " of actor "
                                   << util::inQuotes(block()->actor()->getName().toStdString()) << ": "
                                   << error.what() << '\n';
    }
}

// The block hears whether a line came or went, while the connector reports only that its line
// count changed. For a global variable the current type name is set again first, before either
// notification.
void ConnectorItem::announceConnection(DataRole blockRole) {
    const auto& actor = *block()->actor();
    if (actor.isGlobalVariable())
        if (const auto variable = project()->getGlobalVariable(actor.getName().toQString()))
            variable->setType(variable->typeName());
    block()->notify(blockRole);
    notify(LineCount);
}

void ConnectorItem::on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                              const zeb::core::variant::Variant& value) {
    switch (role) {
    case orvogen::observer::DescriptionChanged:
        notify(ToolTip);
        return;
    case orvogen::observer::ConnectorSideChanged:
        notify(ConnectorSide);
        // Side, position and visibility of a connector affect how the block is laid out, so the
        // block is notified as well as the connector.
        block()->notify(Position);
        return;
    case orvogen::observer::ConnectorPositionChanged:
        notify(ConnectorPosition);
        block()->notify(Position);
        return;
    case orvogen::observer::ConnectorHiddenChanged:
        notify(Displayed);
        block()->notify(Position);
        if (!m_settingVisibility)
            react(value.toBool());
        return;
    case orvogen::observer::ConnectorConnected:
        announceConnection(LineAttached);
        return;
    case orvogen::observer::ConnectorDisconnected:
        announceConnection(LineDetached);
        return;
    default:
        VariableItem::on_notify(role, sender, value);
        return;
    }
}

} // namespace tolvane::sdf::model
