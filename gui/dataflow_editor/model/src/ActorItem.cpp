/*
 * Presents one dataflow actor as a block in the editor's item tree and serves as callback for the
 * widgets its GUI plug-in supplies. Construction fetches the plug-in interface, mirrors connectors
 * and state variables as child items and files their indexes by variable name. Views then work by
 * role through data() and setData(), while widget() makes plug-in widgets on request. A widget's
 * write comes back by kind and name and is passed to the matching child item, or to the actor for
 * configuration variables. Transactions opened by widgets become model macros, counted so that
 * leftovers can be closed when a widget or the block goes away.
 */
#include "tolvane/sdf/model/ActorItem.h"

#include "BlockGuiPlugin.h"
#include "orvogen/Exceptions.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorDevice.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeInfo.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantAttributes.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvogen/sdf/plugin/UnitDelegateImpl.h"
#include "orvoutil/Log.h"
#include "plugin/gui/UnitWidget.h"
#include "plugin/simulation/DataCallbackByKindDefinitions.h"
#include "tolvane/Helpers.h"
#include "tolvane/sdf/model/ConnectorItem.h"
#include "tolvane/sdf/model/DataflowServices.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/model/StateVariableItem.h"
#include "util/InQuotes.h"
#include "util/OneLineName.h"
#include "util/PluginInfo.h"
#include "zeb/qt/translation/Manager.h"

#include <QIcon>
#include <QPixmap>

namespace tolvane::sdf::model {

// Pairs a plug-in widget with the delegate it was loaded with. The widget is a raw pointer because
// it can also be deleted elsewhere; on_widgetDestroyed() then drops the entry. Otherwise the
// destructor of ActorItem deletes it.
struct ActorItem::WidgetEntry {
    ::plugin::gui::UnitWidget* widget = nullptr;
    std::unique_ptr<orvogen::sdf::plugin::UnitDelegateImpl> delegate;
};

namespace {

const char* const dialogView = "dialog";

// Null when the registry has no type for the actor's id. The two helpers below turn that into an
// empty identifier and a null plug-in info, and blockGuiPlugin() answers either with a null
// interface, so such a block simply has no plug-in.
std::shared_ptr<orvogen::sdf::ActorType> blockTypeOf(const orvogen::sdf::Actor& actor) {
    return orvogen::sdf::ActorTypeRegistry::singleton().getType(actor.getTypeId());
}

util::XmlString blockTypeIdOf(const orvogen::sdf::Actor& actor) {
    const auto type = blockTypeOf(actor);
    return type ? type->getXmlId() : util::XmlString();
}

std::shared_ptr<util::PluginInfo> pluginInfoOf(const orvogen::sdf::Actor& actor) {
    const auto type = blockTypeOf(actor);
    const auto info = type ? type->getTypeInfo() : nullptr;
    return info ? info->getPluginInfo() : nullptr;
}

// The grid size is read with a default index, so it belongs to the model as a whole and not to an
// item. The cast drops fractions: a size of 12.5 snaps to a grid of 12.
QPointF onBlockGrid(const Model& model, const QPointF& position) {
    return tolvane::snapToGrid(position, static_cast<int>(model.data(ModelIndex(), GridSize).toDouble()));
}

// A missing device and a device without a type origin count as generic too, so a false result
// guarantees that the pointer is not null. toolTip() relies on this when it dereferences the
// block's device.
bool isGenericDevice(const orvogen::sdf::ActorDevice* device) {
    const auto origin = device ? device->deviceTypeOrigin() : std::nullopt;
    return !origin || origin->id == util::XmlString("Generic");
}

QString deviceDisplayName(const orvogen::sdf::ActorDevice& device) {
    const auto origin = device.deviceTypeOrigin();
    return DataflowServices::get().deviceName(origin ? origin->id : util::XmlString(),
                                              device.instanceName().toQString());
}

void warn(const std::string& message) {
    orvoutil::Log::singleton() << orvoutil::Log::Warning << message << '\n';
}

} // namespace

// Members are initialised in the order the class declares them, whatever the order here, and
// m_interface is built from m_identifier: the identifier has to stay declared first. The position
// is snapped at once, as setData() does for later moves.
ActorItem::ActorItem(Model* model, ModelItem* group, const std::shared_ptr<orvogen::sdf::Actor>& actor,
                     const QPointF& position, const QSize& size, bool nameVisible, bool temporary)
    : ModelItem(model, group, BlockItem), m_identifier(blockTypeIdOf(*actor)),
      m_interface(blockGuiPlugin(m_identifier, pluginInfoOf(*actor))), m_position(onBlockGrid(*model, position)),
      m_size(size), m_actor(actor), m_nameVisible(nameVisible), m_temporary(temporary) {
    // The interface object is shared between blocks, yet init() runs once for each block here and
    // is matched by one deinit() in the destructor.
    if (m_interface)
        m_interface->init();
    // Both groups must exist before the loops below, which create the connector and state variable
    // items inside them.
    m_connectorGroup = ModelItem::create(model, this, ConnectorGroup);
    m_stateVariableGroup = ModelItem::create(model, this, StateVariableGroup);
    // Inputs and outputs share one group but have separate name maps, so a widget's write to an
    // input cannot land on an output of the same name.
    for (auto entry = actor->getInConnectorsBegin(); entry != actor->getInConnectorsEnd(); ++entry) {
        const auto& connector = orvogen::sdf::Actor::connectorFromIterator(entry);
        m_inputs.insert(connector->getVarName(),
                        ConnectorItem::create(model, m_connectorGroup.get(), this, connector)->index());
    }
    for (auto entry = actor->getOutConnectorsBegin(); entry != actor->getOutConnectorsEnd(); ++entry) {
        const auto& connector = orvogen::sdf::Actor::connectorFromIterator(entry);
        m_outputs.insert(connector->getVarName(),
                         ConnectorItem::create(model, m_connectorGroup.get(), this, connector)->index());
    }
    for (auto entry = actor->getStateVariablesBegin(); entry != actor->getStateVariablesEnd(); ++entry) {
        const auto& variable = orvogen::sdf::Actor::stateVariableFromIterator(entry);
        m_stateVariables.insert(
            variable->getVarName(),
            StateVariableItem::create(model, m_stateVariableGroup.get(), this, variable)->index());
    }
    // Without a descriptor the class's own default for m_renameAllowed stays; with one, a variant
    // that does not set the attribute allows renaming.
    if (const auto descriptor = variant())
        m_renameAllowed = descriptor->getAttributes()->getBooleanValue(
            orvogen::sdf::ActorVariantAttributes::ALLOWRENAME, true);
    // Has to follow the lookup of m_renameAllowed. An empty request makes rename() derive a name
    // from the variant, so a new unnamed block gets a unique name right away.
    if (m_renameAllowed && m_actor->getName().isEmpty())
        rename(QString());
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &ActorItem::translate);
    translate();
}

// The item is attached only after the shared pointer owns it, not from within the constructor.
// createDetached() leaves that step out, so its caller gets a complete block that still needs
// attach(), and one that is not temporary.
std::shared_ptr<ActorItem> ActorItem::create(Model* model, ModelItem* group,
                                             const std::shared_ptr<orvogen::sdf::Actor>& actor,
                                             const QPointF& position, const QSize& size, bool nameVisible,
                                             bool temporary) {
    std::shared_ptr<ActorItem> block(
        new ActorItem(model, group, actor, position, size, nameVisible, temporary));
    block->attach();
    return block;
}

std::shared_ptr<ActorItem> ActorItem::createDetached(Model* model, ModelItem* group,
                                                     const std::shared_ptr<orvogen::sdf::Actor>& actor,
                                                     const QPointF& position, const QSize& size,
                                                     bool nameVisible) {
    return std::shared_ptr<ActorItem>(new ActorItem(model, group, actor, position, size, nameVisible, false));
}

// Open macros are ended first, while the block is still whole. Each widget goes before its
// delegate, because the widget was loaded with a reference to it.
ActorItem::~ActorItem() {
    closeOpenTransactions();
    for (auto& [view, entry] : m_widgets) {
        // Without this, deleting the widget would call on_widgetDestroyed(), which erases the
        // entry from m_widgets in the middle of this loop.
        disconnect(entry->widget, &QObject::destroyed, this, &ActorItem::on_widgetDestroyed);
        delete entry->widget;
        entry->delegate.reset();
    }
    if (m_interface)
        m_interface->deinit();
}

std::shared_ptr<orvogen::sdf::ActorVariantDescriptor> ActorItem::variant() const {
    return model()->project()->orvogenProject()->actorVariantRegistry()->getType(m_actor->getVariantId());
}

// Data

QList<ModelIndex> ActorItem::connectorsOf(int direction) const {
    // A negative direction takes all connectors; 0 takes inputs and 1 outputs, the numbers
    // ConnectorItem::data() gives for Direction. The order is that of the group: inputs as the
    // actor lists them, then outputs.
    QList<ModelIndex> connectors;
    for (const std::shared_ptr<ModelItem>& connector : m_connectorGroup->children())
        if (direction < 0 || connector->data(Direction).toInt() == direction)
            connectors.append(connector->index());
    return connectors;
}

// The block's own device only decides whether there is a name at all; the name itself is that of
// the variant's device. A null string means none, which data() turns into an invalid QVariant.
QString ActorItem::deviceName() const {
    if (isGenericDevice(m_actor->getDeviceInstance()))
        return {};
    const auto descriptor = variant();
    const orvogen::sdf::ActorDevice* device = descriptor ? descriptor->getDeviceInstance() : nullptr;
    return device ? deviceDisplayName(*device) : QString();
}

// A block with a generic device shows the variant name alone. Otherwise a second line follows:
// with variant device A and block device B it reads "A (B)", and without a variant device just
// "B".
QString ActorItem::toolTip() const {
    const orvogen::model::Project& project = *model()->project()->orvogenProject();
    QString text = DataflowServices::get().variantName(project, m_actor->getVariantId());
    const orvogen::sdf::ActorDevice* blockDevice = m_actor->getDeviceInstance();
    if (isGenericDevice(blockDevice))
        return text;
    const auto descriptor = variant();
    const orvogen::sdf::ActorDevice* variantDevice = descriptor ? descriptor->getDeviceInstance() : nullptr;
    text += QLatin1Char('\n');
    if (variantDevice)
        text += deviceDisplayName(*variantDevice) + QStringLiteral(" (");
    text += deviceDisplayName(*blockDevice);
    if (variantDevice)
        text += QLatin1Char(')');
    return text;
}

// Asks the plug-in with the last argument true and looks only at whether the answer is null. The
// probe delegate has no actor behind it and lives just for this call, so the returned pointer must
// not be kept. widget() makes the real call with false and a lasting delegate.
bool ActorItem::offersWidget(const char* view) const {
    if (!m_interface)
        return false;
    ::plugin::gui::UnitDelegate probe(nullptr, nullptr);
    return m_interface->loadUnitWidget(m_identifier.toStdString().c_str(), view, probe, true) != nullptr;
}

// The base class is asked first, so a role it answers with a valid value never reaches the switch.
// Roles unknown to both give an invalid QVariant.
QVariant ActorItem::data(DataRole role) const {
    const QVariant base = ModelItem::data(role);
    if (base.isValid())
        return base;
    const auto info = pluginInfoOf(*m_actor);
    switch (role) {
    case Name:
        return m_actor->getName().toQString();
    case NameVisible:
        return m_nameVisible;
    case RenameAllowed:
        return m_renameAllowed;
    case DeviceName: {
        const QString name = deviceName();
        return name.isNull() ? QVariant() : QVariant(name);
    }
    case Position:
        return m_position;
    case Size:
        return m_size;
    case ToolTip:
        return toolTip();
    case Icon:
        return DataflowServices::get().schematicIcon(*model()->project()->orvogenProject(),
                                                     m_actor->getVariantId());
    case DialogVisible:
        return m_dialogVisible;
    case DialogObjectName:
        return m_dialogObjectName;
    case DialogLibrary:
        return info ? info->getPluginLibraryName(util::XmlString(dialogView)).toQString() : QString();
    case PluginBasePath:
        return info ? tolvane::toQString(info->getPath()) : QString();
    case TypeId:
        return m_identifier.toQString();
    case TypeUniqueId:
        return m_actor->getTypeId().value();
    case HelpKey:
        // Type identifier and variant name joined by a bar, for example "Gain|Fast". helpAction()
        // adds a context after a slash: "Gain|Fast/limits".
        return m_identifier.toQString() + QLatin1Char('|') + QString::fromUtf8(m_actor->getVariantName());
    case HasDialog:
        return offersWidget(dialogView);
    case Connectors:
        return QVariant::fromValue(connectorsOf(-1));
    case InputConnectors:
        return QVariant::fromValue(connectorsOf(0));
    case OutputConnectors:
        return QVariant::fromValue(connectorsOf(1));
    case StateVariables: {
        ModelIndexList variables;
        for (const std::shared_ptr<ModelItem>& variable : m_stateVariableGroup->children())
            variables.append(variable->index());
        return QVariant::fromValue(variables);
    }
    case Temporary:
        return m_temporary;
    default:
        return {};
    }
}

void ActorItem::setData(const QVariant& value, DataRole role) {
    switch (role) {
    case Name:
        // A request to rename a block that does not allow it is dropped without an error, so a
        // caller that needs to know must read RenameAllowed first.
        if (m_renameAllowed)
            rename(value.toString());
        return;
    case NameVisible:
        m_nameVisible = value.toBool();
        return;
    case Position:
        m_position = onBlockGrid(*model(), value.toPointF());
        return;
    case Size:
        m_size = value.toSize();
        return;
    case DialogVisible:
        m_dialogVisible = value.toBool();
        // The object name belongs to the open dialog and is cleared with it. The DialogObjectName
        // role works the other way round: a name that is not empty marks the dialog visible, an
        // empty one marks it hidden.
        if (!m_dialogVisible)
            m_dialogObjectName.clear();
        m_actor->setGuiVisible(m_dialogVisible);
        return;
    case DialogObjectName:
        m_dialogObjectName = value.toString();
        m_dialogVisible = !m_dialogObjectName.isEmpty();
        return;
    case Temporary:
        m_temporary = value.toBool();
        return;
    case ExecutionMode:
        // The mode is not stored here; it is passed on to the widgets that exist at this moment.
        for (auto& [view, entry] : m_widgets)
            entry->widget->executionModeChanged(static_cast<::plugin::gui::ExecutionMode_t>(value.toInt()));
        return;
    default:
        return;
    }
}

// A taken name is tried again with a number in parentheses, counting on from
// the number it ends in; only a name another block holds is retried, and at
// most once per block of the subprogram, since each holds one name.
void ActorItem::rename(const QString& requested) {
    // The requested name is made a single line before anything else, so the emptiness test and the
    // search for a trailing number see the text that will be set.
    QString name = util::oneLineName(requested);
    int counter = 2;
    bool numbered = false;
    if (name.isEmpty()) {
        name = DataflowServices::get().variantName(*model()->project()->orvogenProject(),
                                                   m_actor->getVariantId());
        const auto descriptor = variant();
        auto* device =
            descriptor
                ? dynamic_cast<orvogen::device::model::DeviceInstance*>(descriptor->getDeviceInstance())
                : nullptr;
        // A device with some quantity left numbers its blocks from the start: the first is "Name
        // (1)", and if that is taken the counter goes on with 2. Other blocks begin with the bare
        // variant name.
        if (device && device->getRemainingQuantity(descriptor) != 0) {
            name += QStringLiteral(" (1)");
            numbered = true;
        }
    } else if (name.endsWith(QLatin1Char(')'))) {
        const qsizetype open = name.lastIndexOf(QLatin1Char('('));
        bool read = false;
        // For "Gain (4)" the size is 8 and the parenthesis is at 5, so one character is read, 4,
        // and the next try is 5. At least two characters must precede the parenthesis. Text that
        // is no number, as in "Gain (x)", leaves the name unnumbered, and a retry gives "Gain (x)
        // (2)".
        const int number = open > 1 ? name.mid(open + 1, name.size() - open - 2).toInt(&read) : 0;
        if (read) {
            counter = number + 1;
            numbered = true;
        }
    }
    const std::size_t blocks = boost::num_vertices(m_actor->getGraph()->getGraph());
    for (std::size_t attempt = 0;; ++attempt) {
        try {
            m_actor->setName(util::XmlString(name));
            return;
        } catch (const orvogen::NameIsNotUniqueException&) {
            // The limit is tied to the number of vertices in the actor's graph, so the loop ends
            // even if each name tried is refused. The last exception then goes to the caller;
            // exceptions of other types are not caught at all.
            if (attempt > blocks)
                throw;
        }
        // Cutting at the parenthesis keeps the space before it: "Gain (2)" becomes "Gain " and
        // then "Gain (3)". A name without a number gets that space first, so "Gain" becomes "Gain
        // (2)".
        if (numbered)
            name.truncate(name.lastIndexOf(QLatin1Char('(')));
        else
            name += QLatin1Char(' ');
        name += QStringLiteral("(%1)").arg(counter++);
        numbered = true;
    }
}

// Widgets

QObject* ActorItem::widget(const std::string& view, bool create) {
    // An existing widget is returned even when create is false, so there is at most one widget for
    // each view name and create matters only for the first request.
    if (const auto found = m_widgets.find(view); found != m_widgets.end())
        return found->second->widget;
    // Most block types offer no schematic widget: asking first spares making
    // a delegate for nothing.
    if (!create || !offersWidget(view.c_str()))
        return nullptr;
    auto entry = std::make_unique<WidgetEntry>();
    entry->delegate = std::make_unique<orvogen::sdf::plugin::UnitDelegateImpl>(m_actor);
    // The callback is set before the widget is loaded, so a widget that uses its delegate while it
    // is being built already reaches this block.
    entry->delegate->setGuiCallback(this);
    entry->widget = m_interface->loadUnitWidget(m_identifier.toStdString().c_str(), view.c_str(),
                                                *entry->delegate, false);
    // Returning here destroys the entry and its delegate; nothing has been stored, so a later
    // request tries again.
    if (!entry->widget)
        return nullptr;
    // translate() reaches only widgets already in the map at a language change, so a new one is
    // translated once by hand.
    entry->widget->translate();
    connect(entry->widget, &QObject::destroyed, this, &ActorItem::on_widgetDestroyed);
    return m_widgets.emplace(view, std::move(entry)).first->second->widget;
}

// Qt emits destroyed() from the QObject destructor, when the plug-in's part of the widget is
// already gone. The pointer may therefore only be compared, not used. Erasing the entry also frees
// the delegate, and the return is needed because the loop's iterator is invalid afterwards.
void ActorItem::on_widgetDestroyed(QObject* widget) {
    for (auto entry = m_widgets.begin(); entry != m_widgets.end(); ++entry) {
        if (entry->second->widget != widget)
            continue;
        m_widgets.erase(entry);
        // A transaction its widget began cannot end any more.
        closeOpenTransactions();
        return;
    }
}

void ActorItem::translate() {
    for (auto& [view, entry] : m_widgets)
        entry->widget->translate();
}

// Children are announced as removed and forgotten before their group, and each notification comes
// before the model forgets the index it concerns. The list in the loop holds copies of the shared
// pointers, which keeps both groups alive throughout.
void ActorItem::unregisterChildren() {
    for (const std::shared_ptr<ModelItem>& group : {m_connectorGroup, m_stateVariableGroup}) {
        for (const std::shared_ptr<ModelItem>& child : group->children()) {
            child->notify(ItemRemoved);
            model()->forget(child->index());
        }
        group->notify(ItemRemoved);
        model()->forget(group->index());
    }
}

// The widgets' callback

const char* ActorItem::describe(Kind kind) {
    switch (kind) {
    case Kind::Input:
        return "input connector ";
    case Kind::Output:
        return "output connector ";
    case Kind::StateVariable:
        return "state variable ";
    case Kind::ConfigVariable:
        break;
    }
    return "";
}

// An unknown name gives a default index, and the cast gives null if no item of the expected class
// is behind it; callers must test for that. Configuration variables have no map and must not be
// looked up here: VariableOperations sends them to the actor instead.
VariableItem* ActorItem::variableItem(Kind kind, const char* name) const {
    const Names& names = kind == Kind::Input ? m_inputs : kind == Kind::Output ? m_outputs : m_stateVariables;
    const auto item = model()->modelItem(names.value(name));
    if (kind == Kind::StateVariable)
        return dynamic_cast<StateVariableItem*>(item.get());
    return dynamic_cast<ConnectorItem*>(item.get());
}

void ActorItem::writeVariable(Kind kind, const char* name, const zeb::core::variant::Variant& value) {
    if (VariableItem* item = variableItem(kind, name)) {
        item->setValue(value);
        return;
    }
    warn(std::string("Attempt to write to nonexistent ") + describe(kind) + util::inQuotes(name) +
         " of actor " + util::inQuotes(m_actor->getName().toStdString()) + "!");
}

// Returns what the item reports, or false after a logged warning when the variable does not exist.
// The warning is not an exception, so a plug-in that uses a wrong name keeps running.
bool ActorItem::setVariableProperty(Kind kind, const char* name, const char* property,
                                    const zeb::core::variant::Variant& value) {
    if (VariableItem* item = variableItem(kind, name))
        return item->setProperty(property, value);
    warn("Attempt to write property " + util::inQuotes(property) + " of nonexistent " + describe(kind) +
         util::inQuotes(name) + " of actor " + util::inQuotes(m_actor->getName().toStdString()) + "!");
    return false;
}

// Every begin opens one macro and raises the count by one, so transactions can nest. The count is
// what lets endTransaction() refuse an end that has no begin, which would otherwise close a macro
// someone else had opened.
void ActorItem::beginTransaction(const QString& description) {
    const QString text = description.isEmpty() ? QStringLiteral("Unit ") + data(Name).toString() +
                                                     QStringLiteral(": plugin transaction")
                                               : description;
    model()->beginMacro(text);
    ++m_openTransactions;
}

void ActorItem::endTransaction() {
    if (m_openTransactions == 0) {
        warn("A plug-in of actor " + util::inQuotes(m_actor->getName().toStdString()) +
             " ended a transaction it had not begun.");
        return;
    }
    --m_openTransactions;
    model()->endMacro(true);
}

// With nothing open it returns before the warning, so the destructor and on_widgetDestroyed() can
// call it unconditionally. Three nested transactions left open give one warning and three ended
// macros.
void ActorItem::closeOpenTransactions() {
    if (m_openTransactions == 0)
        return;
    warn("A plug-in of actor " + util::inQuotes(m_actor->getName().toStdString()) +
         " left a transaction open; it is ended.");
    for (; m_openTransactions > 0; --m_openTransactions)
        model()->endMacro(true);
}

QString ActorItem::trans(const QString& text) const {
    return DataflowServices::get().translateVariantText(*model()->project()->orvogenProject(),
                                                        m_actor->getVariantId(), text);
}

QAction* ActorItem::helpAction(const QString& context) const {
    QString key = data(HelpKey).toString();
    if (!context.isEmpty())
        key += QLatin1Char('/') + context;
    return DataflowServices::get().helpAction(key);
}

QIcon ActorItem::icon() const {
    return QIcon(data(Icon).value<QPixmap>());
}

QString ActorItem::currentLanguage() const {
    return zeb::qt::translation::Manager::singleton().currentLanguageString();
}

QString ActorItem::basePath() const {
    return data(PluginBasePath).toString();
}

} // namespace tolvane::sdf::model

namespace plugin::simulation {

using tolvane::sdf::model::ActorItem;
using zeb::core::variant::Variant;

// Reads go to the actor; writes to inputs, outputs and state variables become
// undoable edits of their items, the rest goes to the actor too.
template <> struct VariableOperations<ActorItem> {
    // Decides at compile time which writes take the route through an item. With if constexpr the
    // other branch is discarded for each kind, so a configuration variable never reaches
    // variableItem().
    static constexpr bool hasItem(VariableKind kind) { return kind != VariableKind::ConfigVariable; }

    template <VariableKind kind> static Variant read(const ActorItem& item, const char* name) {
        return readFrom<kind>(*item.m_actor, name);
    }
    template <VariableKind kind> static void write(ActorItem& item, const char* name, const Variant& value) {
        if constexpr (hasItem(kind))
            item.writeVariable(kind, name, value);
        else
            writeTo<kind>(*item.m_actor, name, value);
    }
    template <VariableKind kind>
    static Variant getProperty(const ActorItem& item, const char* name, const char* property) {
        return getPropertyFrom<kind>(*item.m_actor, name, property);
    }
    template <VariableKind kind>
    static bool setProperty(ActorItem& item, const char* name, const char* property, const Variant& value) {
        if constexpr (hasItem(kind))
            return item.setVariableProperty(kind, name, property, value);
        else
            return setPropertyOf<kind>(*item.m_actor, name, property, value);
    }
};

// Generates the callback's members for ActorItem in this translation unit. The specialisation of
// VariableOperations has to come before it, because the language requires a specialisation to be
// declared before the first use that would instantiate it.
template class DataCallbackByKind<ActorItem, ::plugin::gui::UnitCallback>;

} // namespace plugin::simulation
