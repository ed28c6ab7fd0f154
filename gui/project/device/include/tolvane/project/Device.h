#pragma once

#include "orvogen/observer/DataRole.h"
#include "plugin/gui/DeviceCallback.h"
#include "plugin/gui/Interface.h"
#include "plugin/plugin/DataRole.h"
#include "plugin/simulation/DataCallbackByKind.h"
#include "tolvane/project/Pointers.h"
#include "util/Plugin.h"
#include "util/SharedForThisEnabled.h"
#include "util/UniqueId.h"
#include "zeb/core/variant/Variant.h"

#include <QList>
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QAction;
class QUndoCommand;
class QWidget;

namespace orvogen::device::model {
class DeviceInstance;
class DeviceType;
} // namespace orvogen::device::model
namespace orvogen::device::plugin {
class DeviceDelegateImpl;
}
namespace orvogen::model {
class Variable;
}
namespace orvogen::sdf {
class ActorVariantDescriptor;
}
namespace plugin::gui {
class DeviceWidget;
class PluginWidget;
} // namespace plugin::gui

namespace tolvane::project {

class Project;

using ActorVariantId = util::UniqueId<orvogen::sdf::ActorVariantDescriptor>;

// The GUI side of one device instance of a project. It loads the device
// type's GUI plug-in, makes the plug-in's widgets when they are first asked
// for, each on a delegate of its own, and is the callback through which they
// reach the device: while the project is edited every change becomes an undo
// command, while a program runs values go to and come from the run control.
// The core instance's news, told in whatever thread changed it, become
// signals here and reach the widgets through queued calls in the GUI thread.
class Device : public QObject,
               public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant>,
               public util::SharedForThisEnabled<Device>,
               public plugin::simulation::DataCallbackByKind<Device, plugin::gui::DeviceCallback>,
               public util::Plugin<plugin::gui::Interface, plugin::gui::DeviceWidget, util::NoDestroy> {
    Q_OBJECT

public:
    static DevicePtr create(const std::shared_ptr<orvogen::device::model::DeviceInstance>& instance,
                            Project* project);
    ~Device() override;

    std::shared_ptr<orvogen::device::model::DeviceInstance> deviceInstance() const { return m_instance; }
    Project* project() const { return m_project; }
    util::UniqueId<orvogen::device::model::DeviceType> deviceTypeId() const;
    QString name() const;
    // The plug-in's widget of that name ("dialog" comes in its own window),
    // made when `create` is set and there is none yet; null when the plug-in
    // has none.
    QWidget* widget(const std::string& name, bool create);
    // The actions of the block library pane's context menu for an entry of
    // this device.
    QList<QAction*> libraryActions(const QString& key, const QString& text, bool deviceNode);
    // Hands the buffered values and properties to the widgets.
    void updateGui();

    // Variable access of the plug-in's widgets (VariableOperations<Device>):
    // while editing every change is an undo command, while a program runs
    // values go to and come from the run control.
    void beginTransaction(const QString& description) override;
    void endTransaction() override;
    void setValueChangedAsync() override {}

    QString trans(const QString& text) const override;
    QAction* helpAction(const QString& context) const override;
    QIcon icon() const override;
    QString currentLanguage() const override;
    QString basePath() const override;

    zeb::core::variant::Variant simulationDirectExec(const zeb::core::variant::Variant& command,
                                                     const zeb::core::variant::Variant& argument) override;
    bool isConnected() const override;
    bool isExecutionRunning() const override;

    bool addActorVariant(const char* name, const char* type, bool first, bool second,
                         const QString& firstText, const QString& secondText) override;
    void removeActorVariant(const char* name) override;
    void setActorVariantDisplayName(const char* name, const QString& displayName, bool asEdit) override;
    bool hasActorVariant(const char* name) const override;
    void getActorVariants(char*** names, char*** types, int* count) const override;
    int getActorVariantGlobalUseCount(const char* name) const override;

    bool addInput(const char* name, const char* type) override;
    void removeInput(const char* name) override;
    void renameInput(const char* oldName, const char* newName) override;
    bool hasInput(const char* name) const override;
    void getInputs(char*** names, int* count) const override;

    bool addOutput(const char* name, const char* type) override;
    void removeOutput(const char* name) override;
    void renameOutput(const char* oldName, const char* newName) override;
    bool hasOutput(const char* name) const override;
    void getOutputs(char*** names, int* count) const override;

    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

signals:
    void connected();
    void disconnected();
    void messageReceived(plugin::plugin::DataRole role, zeb::core::variant::Variant value);
    void nameChanged(tolvane::project::DevicePtr device);
    void variantInserted(tolvane::project::DevicePtr device, tolvane::project::ActorVariantId variant);
    void variantRemoved(tolvane::project::DevicePtr device, tolvane::project::ActorVariantId variant);
    void variantRenamed(tolvane::project::DevicePtr device, tolvane::project::ActorVariantId variant);
    void useCountChanged(tolvane::project::DevicePtr device, int count);

public slots:
    void translate();
    void on_widgetDestroyed(QObject* object);
    void on_connected();
    void on_disconnected();
    void on_messageReceived(plugin::plugin::DataRole role, zeb::core::variant::Variant value);

protected:
    // The plug-in makes widgets only, on request.
    void loadPlugin() override {}

private:
    friend struct plugin::simulation::VariableOperations<Device>;
    using VariableKind = plugin::simulation::VariableKind;
    struct WidgetEntry {
        // The plug-in's widget, or the window around it.
        QWidget* widget;
        // Leaves the delegate before it tells of its end; only then may the
        // delegate go.
        plugin::gui::PluginWidget* pluginWidget;
        std::unique_ptr<orvogen::device::plugin::DeviceDelegateImpl> delegate;
    };

    Device(const std::shared_ptr<orvogen::device::model::DeviceInstance>& instance, Project* project);

    bool isEditing() const;
    std::shared_ptr<orvogen::model::Variable> variable(VariableKind kind, const char* name) const;
    // Pushes the edit that `make` builds; the core's refusal is logged.
    bool pushEdit(const std::function<QUndoCommand*()>& make);
    // Edits of the device's structure wait until no program runs.
    bool refusedWhileRunning() const;
    // Dynamic inputs and outputs, by the core's kind.
    bool addDynamicVariable(const char* name, const char* type, int kind);
    void removeDynamicVariable(const char* name, int kind);
    void renameDynamicVariable(const char* oldName, const char* newName, int kind);
    void forEachDelegate(const std::function<void(orvogen::device::plugin::DeviceDelegateImpl&)>& call);
    // Ends, with a warning, what the plug-in's widgets began and left open.
    // Called when a widget goes; a device going with its project or its undo
    // history leaves the stack alone.
    void closeOpenTransactions();

    std::shared_ptr<orvogen::device::model::DeviceInstance> m_instance;
    Project* m_project;
    std::map<std::string, WidgetEntry> m_widgets;
    // The transactions the plug-in's widgets began and have not ended.
    int m_openTransactions = 0;
};

} // namespace tolvane::project

Q_DECLARE_METATYPE(tolvane::project::ActorVariantId)

extern template class ::plugin::simulation::DataCallbackByKind<tolvane::project::Device,
                                                               ::plugin::gui::DeviceCallback>;
