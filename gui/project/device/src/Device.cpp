/*
 * Carries requests from a plug-in's widgets to the core device and news from the core back to the
 * widgets. widget() makes a widget together with a delegate that calls back into this object, and
 * m_widgets keeps the pair until the widget or the device ends. Requests that change the project
 * pass through pushEdit() as undo commands, while values of a running program pass through the
 * project's Execution. News enters at on_notify(), which emits a signal at once and queues
 * connection changes and messages for the delegates. The VariableOperations specialization at the
 * end chooses the route for each kind of variable.
 */
#include "tolvane/project/Device.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/device/model/VariableDevice.h"
#include "orvogen/device/plugin/DeviceDelegateImpl.h"
#include "orvogen/model/Variable.h"
#include "orvoutil/Log.h"
#include "plugin/gui/DeviceWidget.h"
#include "plugin/simulation/DataCallbackByKindDefinitions.h"
#include "tolvane/HelpSystem.h"
#include "tolvane/Helpers.h"
#include "tolvane/device/DeviceTypeRegistry.h"
#include "tolvane/project/DialogWrapper.h"
#include "tolvane/project/Execution.h"
#include "tolvane/project/GlobalVariable.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/actions/AddDeviceDynamicActorVariant.h"
#include "tolvane/project/actions/AddDeviceDynamicVariable.h"
#include "tolvane/project/actions/RemoveDeviceDynamicActorVariant.h"
#include "tolvane/project/actions/RemoveDeviceDynamicVariable.h"
#include "tolvane/project/actions/RenameDeviceDynamicVariable.h"
#include "tolvane/project/actions/SetDeviceDynamicActorVariantDisplayName.h"
#include "tolvane/project/actions/SetDeviceVariableProperty.h"
#include "tolvane/project/actions/SetDeviceVariableValue.h"
#include "util/Exception.h"
#include "util/InQuotes.h"
#include "zeb/qt/translation/Manager.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace tolvane::project {

namespace {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

// The roles of the core instance the GUI device hears, in this order.
constexpr DataRole deviceRoles[] = {DataRole::DeviceConnected,     DataRole::DeviceDisconnected,
                                    DataRole::DeviceMessagePosted, DataRole::DeviceInstanceRenamed,
                                    DataRole::ActorVariantAdded,   DataRole::ActorVariantRemoved,
                                    DataRole::ActorVariantRenamed, DataRole::ActorVariantUseCountChanged};

// Also called from plugin::simulation at the end, which reaches it through the unnamed namespace
// as a member of tolvane::project.
orvoutil::Log& deviceLog() {
    return orvoutil::Log::singleton();
}

} // namespace

// Base classes are built before the members, so the plug-in's id and info are taken from the
// parameter; m_instance is not set yet at that point.
Device::Device(const std::shared_ptr<orvogen::device::model::DeviceInstance>& instance, Project* project)
    : Plugin(orvogen::device::model::DeviceInstance::getPluginId(instance.get()),
             orvogen::device::model::DeviceInstance::getPluginInfo(instance.get()), "plugguiInterface",
             "dialog"),
      m_instance(instance), m_project(project) {
    // Runs once per process, with the first device. A queued call copies its arguments through
    // Qt's meta-type system, and the names registered here are spelled as in the Q_ARGs of
    // on_notify(), so keep the two in step.
    static const bool registered = [] {
        qRegisterMetaType<plugin::plugin::DataRole>("plugin::plugin::DataRole");
        qRegisterMetaType<zeb::core::variant::Variant>("zeb::core::variant::Variant");
        qRegisterMetaType<ActorVariantId>();
        return true;
    }();
    (void)registered;
    // The instance itself tells these news; a subscription that its blocks
    // and their connectors inherited put a copy of it into each of them.
    for (const DataRole role : deviceRoles)
        m_instance->registerObserverWithoutChildren(role, this);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &Device::translate);
    translate();
}

DevicePtr Device::create(const std::shared_ptr<orvogen::device::model::DeviceInstance>& instance,
                         Project* project) {
    // The constructor is private, so a device starts out held by a DevicePtr; getPtr() later hands
    // such pointers to commands and signals.
    return DevicePtr(new Device(instance, project));
}

Device::~Device() {
    for (auto& [name, entry] : m_widgets) {
        // Has to come before the delete. Otherwise the widget's end would call
        // on_widgetDestroyed(), which erases from the map this loop is walking and closes open
        // transactions on the undo stack.
        disconnect(entry.pluginWidget, nullptr, this, nullptr);
        // For the dialog this is the window, which takes the plug-in's widget along as its child.
        // The delegate is released after it, because the widget still has to leave the delegate on
        // its way out.
        delete entry.widget;
        entry.delegate.reset();
    }
    disconnect(this, nullptr, this, nullptr);
    // Ends the subscriptions made in the constructor while the members are still there, so that
    // later news does not arrive at a device that is half gone.
    detachFromObservables();
    m_widgets.clear();
    m_instance.reset();
}

util::UniqueId<orvogen::device::model::DeviceType> Device::deviceTypeId() const {
    const auto& type = m_instance->deviceType();
    // An instance may have no type; the callers then work with nullId.
    return type ? type->getId() : util::UniqueId<orvogen::device::model::DeviceType>::nullId;
}

QString Device::name() const {
    // The order of the cases decides. The variable device has one fixed title, whatever its type.
    // A device of type "Generic" shows the translated type name even if its instance is called
    // "Lab", and the remaining devices show their instance name.
    if (dynamic_cast<const orvogen::device::model::VariableDevice*>(m_instance.get()))
        return tr("Variables");
    const auto& type = m_instance->deviceType();
    if (type && type->getXmlId() == util::XmlString("Generic"))
        return device::DeviceTypeRegistry::singleton().trans(deviceTypeId(), QStringLiteral("Generic"));
    return m_instance->instanceName().toQString();
}

QWidget* Device::widget(const std::string& name, bool create) {
    // The plug-in is asked by the type's XML id below, so nothing can be made without a type.
    if (!m_instance->deviceType())
        return nullptr;
    // An existing widget is returned whatever `create` says, which keeps it to one widget per
    // name.
    if (const auto found = m_widgets.find(name); found != m_widgets.end())
        return found->second.widget;
    if (!create || !m_interface)
        return nullptr;
    // The callback is set before the plug-in is asked, so a widget can reach the device while it
    // is still being built. If the plug-in returns null, the delegate ends with this scope and
    // m_widgets stays unchanged.
    auto delegate = std::make_unique<orvogen::device::plugin::DeviceDelegateImpl>(m_instance);
    delegate->setGuiCallback(this);
    plugin::gui::DeviceWidget* made = m_interface->loadDeviceWidget(
        m_instance->deviceType()->getXmlId().toStdString().c_str(), name.c_str(), *delegate, false);
    if (!made)
        return nullptr;
    QWidget* stored = made;
    if (name == "dialog")
        stored = new DialogWrapper(this, made);
    // translate() reaches only delegates that are in m_widgets, so a new one gets its texts here
    // instead of waiting for the next change of language.
    delegate->translate();
    // Both pointers are kept because they differ for "dialog": the first is shown by callers and
    // deleted by the destructor, the second is what on_widgetDestroyed() looks for. Moving the
    // unique_ptr leaves the delegate at its address, so the reference given to the widget stays
    // valid.
    m_widgets.emplace(name, WidgetEntry{stored, made, std::move(delegate)});
    // The window's own end comes before its child, the plug-in's widget, has
    // left the delegate.
    connect(made, qOverload<plugin::gui::PluginWidget*>(&plugin::gui::PluginWidget::destroyed), this,
            [this](plugin::gui::PluginWidget* ended) { on_widgetDestroyed(ended); });
    return stored;
}

QList<QAction*> Device::libraryActions(const QString& key, const QString& text, bool deviceNode) {
    if (dynamic_cast<const orvogen::device::model::VariableDevice*>(m_instance.get())) {
        if (deviceNode)
            return {m_project->addGlobalVariableAction()};
        // A reader's or writer's id is the variable's name and " reader" or
        // " writer".
        const QVariant variable = QVariant::fromValue(m_project->getGlobalVariable(key.chopped(7)));
        // Both suffixes are seven characters long with their space, so "x reader" and "x writer"
        // each lead to the variable "x". The actions belong to the project and are reused, hence
        // the data is set anew for every menu.
        m_project->removeGlobalVariableAction()->setData(variable);
        m_project->renameGlobalVariableAction()->setData(variable);
        return {m_project->removeGlobalVariableAction(), m_project->renameGlobalVariableAction()};
    }
    // Makes the dialog if there is none yet, because the plug-in's widget supplies the actions.
    // widget() gives either null or a DialogWrapper for this name, and null ends in an empty list.
    auto* wrapper = qobject_cast<DialogWrapper*>(widget("dialog", true));
    if (!wrapper)
        return {};
    // The cast holds because widget() wraps nothing but the DeviceWidget it got from
    // loadDeviceWidget().
    return static_cast<plugin::gui::DeviceWidget*>(wrapper->pluginWidget())
        ->libraryActions(key, text, deviceNode);
}

void Device::updateGui() {
    forEachDelegate([](orvogen::device::plugin::DeviceDelegateImpl& delegate) { delegate.flush(); });
}

void Device::forEachDelegate(const std::function<void(orvogen::device::plugin::DeviceDelegateImpl&)>& call) {
    // `call` must not end a widget: on_widgetDestroyed() would erase the entry this loop stands
    // on.
    for (auto& [name, entry] : m_widgets)
        call(*entry.delegate);
}

// Variable access

bool Device::isEditing() const {
    return m_project->getMode() == Project::EditingMode;
}

// Callers take a null result as "no such variable" and must test for it before they build a
// command or ask the Execution.
std::shared_ptr<orvogen::model::Variable> Device::variable(VariableKind kind, const char* name) const {
    switch (kind) {
    case VariableKind::Input:
        return m_instance->getInput(name);
    case VariableKind::Output:
        return m_instance->getOutput(name);
    case VariableKind::StateVariable:
        return m_instance->getStateVar(name);
    case VariableKind::ConfigVariable:
        return m_instance->getConfigVar(name);
    }
    return nullptr;
}

bool Device::pushEdit(const std::function<QUndoCommand*()>& make) {
    // make() runs inside the try as well, so a command that throws while it is built is treated
    // like one whose first redo is refused: the error is logged and the result is false.
    // Exceptions not derived from util::Exception pass through to the caller.
    try {
        return m_project->push(make());
    } catch (const util::Exception& error) {
        deviceLog() << orvoutil::Log::Error << error.what() << '\n';
        return false;
    }
}

void Device::beginTransaction(const QString& description) {
    // The null program means that the markers have no update to hold open; the macro only groups
    // the edits into one undo step. With an empty description, a device whose name() is "Lab" gets
    // "Device Lab: plugin transaction".
    m_project->beginUndoMacro(nullptr, description.isEmpty() ? QStringLiteral("Device ") + name() +
                                                                   QStringLiteral(": plugin transaction")
                                                             : description);
    ++m_openTransactions;
}

void Device::endTransaction() {
    // The undo stack is shared by the whole project, so an end without a begin of this device
    // could close a macro that someone else opened.
    if (m_openTransactions == 0) {
        deviceLog() << orvoutil::Log::Warning << "A plug-in of device "
                    << util::inQuotes(name().toStdString()) << " ended a transaction it had not begun."
                    << '\n';
        return;
    }
    --m_openTransactions;
    m_project->endUndoMacro(nullptr, true);
}

void Device::closeOpenTransactions() {
    if (m_openTransactions == 0)
        return;
    deviceLog() << orvoutil::Log::Warning << "A plug-in of device " << util::inQuotes(name().toStdString())
                << " left a transaction open; it is ended." << '\n';
    // Macros nest, so each begin needs an end of its own: with two left open, endUndoMacro() runs
    // twice and the count ends at 0.
    for (; m_openTransactions > 0; --m_openTransactions)
        m_project->endUndoMacro(nullptr, true);
}

// What the widgets ask of the front end

QString Device::trans(const QString& text) const {
    return device::DeviceTypeRegistry::singleton().trans(deviceTypeId(), text);
}

QAction* Device::helpAction(const QString& context) const {
    // An id of "Generic" gives "Generic/dialog", and with the context "ports" it gives
    // "Generic/dialog/ports".
    QString key = device::DeviceTypeRegistry::xmlId(m_instance.get()) + QStringLiteral("/dialog");
    if (!context.isEmpty())
        key += QLatin1Char('/') + context;
    return HelpSystem::singleton().helpAction(key);
}

QIcon Device::icon() const {
    const auto& type = m_instance->deviceType();
    // Without a type there is no path to build, so the icon is an empty one.
    if (!type)
        return QIcon(QPixmap());
    return QIcon(toQString(type->getBasePath() / type->getGuiInfo().m_iconFile.toStdString()));
}

QString Device::currentLanguage() const {
    return zeb::qt::translation::Manager::singleton().currentLanguageString();
}

QString Device::basePath() const {
    const auto info = orvogen::device::model::DeviceInstance::getPluginInfo(m_instance.get());
    // An instance without plug-in info gives an empty path.
    return info ? toQString(info->getPath()) : QString();
}

Variant Device::simulationDirectExec(const Variant& command, const Variant& argument) {
    return m_instance->simulationDirectExec(command, argument);
}

bool Device::isConnected() const {
    return m_instance->isConnected();
}

bool Device::isExecutionRunning() const {
    // Every state but Terminated counts as running, so an Execution that is kept after its end no
    // longer holds back edits. This is a different question from isEditing(), which goes by the
    // project's mode.
    const Execution* execution = m_project->getExecution();
    return execution && execution->getState() != orvogen::sim::ExecutionState::Terminated;
}

// Changes of the device's structure

bool Device::refusedWhileRunning() const {
    // Logs whenever it refuses, so ask it once per edit.
    if (!isExecutionRunning())
        return false;
    deviceLog() << orvoutil::Log::Error << "This is not permitted when the program is running!" << '\n';
    return true;
}

bool Device::addActorVariant(const char* name, const char* type, bool first, bool second,
                             const QString& firstText, const QString& secondText) {
    // The order matters: during a run the refusal is logged and no command is built. The C strings
    // are copied into QStrings here, because the command stays on the undo stack after the
    // plug-in's call has returned.
    return !refusedWhileRunning() && pushEdit([&] {
        return new actions::AddDeviceDynamicActorVariant(
            getPtr(), QString::fromUtf8(name), QString::fromUtf8(type), first, second, firstText, secondText);
    });
}

void Device::removeActorVariant(const char* name) {
    // With no return value, a refusal or a failed edit shows only in the log; the same holds for
    // removing and renaming inputs and outputs below.
    if (!refusedWhileRunning())
        pushEdit(
            [&] { return new actions::RemoveDeviceDynamicActorVariant(getPtr(), QString::fromUtf8(name)); });
}

void Device::setActorVariantDisplayName(const char* name, const QString& displayName, bool asEdit) {
    // As an edit the new name becomes an undo step. Otherwise it is set straight on the core
    // instance, leaves no step, and a refusal is logged here in the way pushEdit() does it. Unlike
    // adding and removing a variant, neither way asks refusedWhileRunning().
    if (asEdit) {
        pushEdit([&] {
            return new actions::SetDeviceDynamicActorVariantDisplayName(getPtr(), QString::fromUtf8(name),
                                                                        displayName);
        });
        return;
    }
    try {
        m_instance->setDynamicActorVariantDisplayName(util::XmlString(name), util::XmlString(displayName),
                                                      nullptr);
    } catch (const util::Exception& error) {
        deviceLog() << orvoutil::Log::Error << error.what() << '\n';
    }
}

bool Device::hasActorVariant(const char* name) const {
    return m_instance->hasActorVariant(name);
}
void Device::getActorVariants(char*** names, char*** types, int* count) const {
    m_instance->getActorVariants(names, types, count);
}
int Device::getActorVariantGlobalUseCount(const char* name) const {
    return m_instance->getActorVariantGlobalUseCount(name);
}

bool Device::addDynamicVariable(const char* name, const char* type, int kind) {
    // Inputs and outputs share this path and differ only in `kind`, which the public methods below
    // fill in.
    return !refusedWhileRunning() && pushEdit([&] {
        return new actions::AddDeviceDynamicVariable(getPtr(), QString::fromUtf8(name),
                                                     QString::fromUtf8(type), kind);
    });
}

void Device::removeDynamicVariable(const char* name, int kind) {
    if (!refusedWhileRunning())
        pushEdit([&] {
            return new actions::RemoveDeviceDynamicVariable(getPtr(), QString::fromUtf8(name), kind);
        });
}

void Device::renameDynamicVariable(const char* oldName, const char* newName, int kind) {
    if (!refusedWhileRunning())
        pushEdit([&] {
            return new actions::RenameDeviceDynamicVariable(getPtr(), QString::fromUtf8(oldName),
                                                            QString::fromUtf8(newName), kind);
        });
}

bool Device::addInput(const char* name, const char* type) {
    return addDynamicVariable(name, type, orvogen::device::model::DeviceInstance::Input);
}
void Device::removeInput(const char* name) {
    removeDynamicVariable(name, orvogen::device::model::DeviceInstance::Input);
}
void Device::renameInput(const char* oldName, const char* newName) {
    renameDynamicVariable(oldName, newName, orvogen::device::model::DeviceInstance::Input);
}
bool Device::hasInput(const char* name) const {
    return m_instance->hasInput(name);
}
void Device::getInputs(char*** names, int* count) const {
    m_instance->getInputs(names, count);
}

bool Device::addOutput(const char* name, const char* type) {
    return addDynamicVariable(name, type, orvogen::device::model::DeviceInstance::Output);
}
void Device::removeOutput(const char* name) {
    removeDynamicVariable(name, orvogen::device::model::DeviceInstance::Output);
}
void Device::renameOutput(const char* oldName, const char* newName) {
    renameDynamicVariable(oldName, newName, orvogen::device::model::DeviceInstance::Output);
}
bool Device::hasOutput(const char* name) const {
    return m_instance->hasOutput(name);
}
void Device::getOutputs(char*** names, int* count) const {
    m_instance->getOutputs(names, count);
}

// News of the core instance, in the thread that changed it

void Device::on_notify(const orvogen::observer::DataRole& role, ObservableType*, const Variant& value) {
    // This may be another thread than the GUI's, so no delegate or widget may be touched from
    // here; whatever they need to hear has to be queued.
    switch (role) {
    case DataRole::DeviceConnected:
        // The slot is found by its name at run time, so renaming it breaks this call without a
        // compile error. The signal below goes out at once, so a directly connected receiver runs
        // in the notifying thread and may hear the news before the widgets do.
        QMetaObject::invokeMethod(this, "on_connected", Qt::QueuedConnection);
        emit connected();
        return;
    case DataRole::DeviceDisconnected:
        QMetaObject::invokeMethod(this, "on_disconnected", Qt::QueuedConnection);
        emit disconnected();
        return;
    case DataRole::DeviceMessagePosted: {
        // The role inside the pair is the plug-in's own and of another type than the `role` this
        // switch goes by.
        const auto [messageRole, message] = value.get<std::pair<plugin::plugin::DataRole, Variant>>();
        QMetaObject::invokeMethod(this, "on_messageReceived", Qt::QueuedConnection,
                                  Q_ARG(plugin::plugin::DataRole, messageRole),
                                  Q_ARG(zeb::core::variant::Variant, message));
        emit messageReceived(messageRole, message);
        return;
    }
    case DataRole::DeviceInstanceRenamed:
        emit nameChanged(getPtr());
        return;
    case DataRole::ActorVariantAdded:
    case DataRole::ActorVariantRemoved:
    case DataRole::ActorVariantRenamed: {
        const auto variant = value.isEmpty() ? ActorVariantId::nullId : value.get<ActorVariantId>();
        // An empty value was turned into nullId above, so news without a usable id ends here and
        // receivers of the three signals are given valid ids only.
        if (!variant.isValid())
            return;
        if (role == DataRole::ActorVariantAdded)
            emit variantInserted(getPtr(), variant);
        else if (role == DataRole::ActorVariantRemoved)
            emit variantRemoved(getPtr(), variant);
        else
            emit variantRenamed(getPtr(), variant);
        return;
    }
    case DataRole::ActorVariantUseCountChanged:
        emit useCountChanged(getPtr(), value.get<int>());
        return;
    default:
        return;
    }
}

// In the GUI thread

void Device::on_connected() {
    // Reaches the delegates that exist when the queued call runs, which need not be those from the
    // moment the core told the news.
    forEachDelegate([](orvogen::device::plugin::DeviceDelegateImpl& delegate) { delegate.connected(); });
    deviceLog() << orvoutil::Log::Note << "Connected to device \"" << m_instance->instanceName().toStdString()
                << "\"." << '\n';
}

void Device::on_disconnected() {
    forEachDelegate([](orvogen::device::plugin::DeviceDelegateImpl& delegate) { delegate.disconnected(); });
    deviceLog() << orvoutil::Log::Note << "Disconnected from device \""
                << m_instance->instanceName().toStdString() << "\"." << '\n';
}

void Device::on_messageReceived(plugin::plugin::DataRole role, zeb::core::variant::Variant value) {
    forEachDelegate([&](orvogen::device::plugin::DeviceDelegateImpl& delegate) {
        delegate.messageReceived(role, value);
    });
}

void Device::translate() {
    forEachDelegate([](orvogen::device::plugin::DeviceDelegateImpl& delegate) { delegate.translate(); });
}

void Device::on_widgetDestroyed(QObject* object) {
    // Compares addresses only and does not use the object, since it is already being destroyed.
    for (auto entry = m_widgets.begin(); entry != m_widgets.end(); ++entry)
        if (entry->second.pluginWidget == object) {
            // The delegate goes with the entry, which is right at this point because the widget
            // has left it before telling of its end. The iterator is invalid afterwards, so the
            // loop must not go on.
            m_widgets.erase(entry);
            // A transaction its widget began cannot end any more.
            closeOpenTransactions();
            return;
        }
}

} // namespace tolvane::project

namespace plugin::simulation {

// plugin::simulation has a Device of its own.
using ProjectDevice = tolvane::project::Device;
using tolvane::project::Execution;
using zeb::core::variant::Variant;

// A friend of Device, which is why it can use m_instance, m_project and pushEdit(). The kind is a
// template parameter, so each callback is bound to its kind when it is compiled.
template <> struct VariableOperations<ProjectDevice> {
    template <VariableKind kind> static Variant read(const ProjectDevice& device, const char* name) {
        // While editing, the core instance holds the value that counts; during a run the Execution
        // is asked for it, with the core variable and its device as the key.
        if (device.isEditing())
            return readFrom<kind>(*device.m_instance, name);
        const auto found = device.variable(kind, name);
        Execution* execution = device.m_project->getExecution();
        // A name the device lacks and a project without an Execution both give an empty Variant.
        if (!found || !execution)
            return {};
        return execution->read(found.get(), device.m_instance.get());
    }

    template <VariableKind kind>
    static void write(ProjectDevice& device, const char* name, const Variant& value) {
        // While editing, a write of any kind becomes an undo command. During a run, outputs and
        // state variables go to the Execution alone, a configuration variable goes to the
        // Execution and onto the undo stack, and a write to an input is dropped.
        const auto found = device.variable(kind, name);
        if (!found) {
            // For the other three kinds an unknown name is passed over without a message.
            if (kind == VariableKind::ConfigVariable)
                tolvane::project::deviceLog() << orvoutil::Log::Error << "Config variable with name \""
                                              << name << "\" is not defined" << '\n';
            return;
        }
        const bool editing = device.isEditing();
        if (!editing && kind != VariableKind::Input) {
            if (Execution* execution = device.m_project->getExecution())
                execution->write(found.get(), value, device.m_instance.get());
        }
        // A configuration written during a run is also kept in the project.
        if (editing || kind == VariableKind::ConfigVariable)
            device.pushEdit([&] {
                return new tolvane::project::actions::SetDeviceVariableValue(device.m_instance, found, value);
            });
    }

    template <VariableKind kind>
    static Variant getProperty(const ProjectDevice& device, const char* name, const char* property) {
        // Takes the same two routes as read(), with the same empty result when the variable or the
        // Execution is lacking.
        if (device.isEditing())
            return getPropertyFrom<kind>(*device.m_instance, name, property);
        const auto found = device.variable(kind, name);
        Execution* execution = device.m_project->getExecution();
        if (!found || !execution)
            return {};
        return execution->getProperty(found.get(), property, device.m_instance.get());
    }

    template <VariableKind kind>
    static bool setProperty(ProjectDevice& device, const char* name, const char* property,
                            const Variant& value) {
        const auto found = device.variable(kind, name);
        if (!found)
            return true;
        // One route or the other: unlike write(), a property set during a run is not kept in the
        // project, not even for a configuration variable.
        if (device.isEditing()) {
            device.pushEdit([&] {
                return new tolvane::project::actions::SetDeviceVariableProperty(device.m_instance, found,
                                                                                property, value);
            });
        } else if (Execution* execution = device.m_project->getExecution()) {
            execution->setProperty(found.get(), property, value, device.m_instance.get());
        }
        return true;
    }
};

// Has to follow the specialization above, since a template must be specialized before anything
// instantiates it for that type. The members are made here once; the extern declaration in the
// header keeps other sources from making them again.
template class DataCallbackByKind<ProjectDevice, ::plugin::gui::DeviceCallback>;

} // namespace plugin::simulation
