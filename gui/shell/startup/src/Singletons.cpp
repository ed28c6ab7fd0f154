/*
 * Starts and stops the process-wide services, with a flag that lets one start run at a time. The
 * log window comes up first, then the core library, and only then is the window connected to the
 * core log through a receiver whose number is kept for the stop. The GUI registries, the project
 * manager, the actions and the editors' services build on the core library and follow it. The stop
 * takes the GUI parts down while the core library still runs, and clears the flag at its very end.
 */
#include "orvogen/Singletons.h"

#include "orvocom/com/USBXpress.h"
#include "orvogen/sim/ExecutionState.h"
#include "orvoutil/Log.h"
#include "orvoutil/process/SystemConfig.h"
#include "plugin/plugin/DataRole.h"
#include "tolvane/Actions.h"
#include "tolvane/EditorControllers.h"
#include "tolvane/EditorServices.h"
#include "tolvane/HelpSystem.h"
#include "tolvane/Startup.h"
#include "tolvane/device/DeviceTypeRegistry.h"
#include "tolvane/profile/ProfileRegistry.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "tolvane/sdf/ActorTypeRegistry.h"
#include "tolvane/sdf/model/DataflowServices.h"
#include "tolvane/sdf/model/ModelIndex.h"
#include "tolvane/sdf/model/VariableProperty.h"
#include "zeb/core/variant/Variant.h"
#include "zeb/qt/log/Log.h"
#include "zeb/qt/translation/Manager.h"

#include <QList>
#include <QMetaType>
#include <memory>
#include <optional>
#include <stdexcept>

namespace orvogen::model {
// Declarations are enough here: registerMetaTypes names these classes only as the target of a
// std::shared_ptr, which accepts an incomplete type.
class Program;
class ProgramRef;
} // namespace orvogen::model
namespace orvogen::sfc {
class SFCItem;
}
namespace orvogen::device::model {
class DeviceType;
}

namespace tolvane {

namespace {

constexpr int logWindowLineLimit = 5000;

// A plain bool is enough, since start and stop both run in the GUI thread.
bool servicesRunning = false;
// The log window's receiver of the core log's lines, while the window runs.
std::optional<unsigned int> logWindowReceiver;

// Under these names the types travel in queued signals between threads.
void registerMetaTypes() {
    qRegisterMetaType<project::Project::Mode_t>("tolvane::project::Project::Mode_t");
    qRegisterMetaType<sdf::model::DataRole>("tolvane::sdf::model::DataRole");
    qRegisterMetaType<sdf::model::ModelIndex>("tolvane::sdf::model::ModelIndex");
    qRegisterMetaType<sdf::model::VariableProperty>("tolvane::sdf::model::VariableProperty");
    qRegisterMetaType<QList<sdf::model::ModelIndex>>("QList<tolvane::sdf::model::ModelIndex>");
    qRegisterMetaType<zeb::core::variant::Variant>("zeb::core::variant::Variant");
    qRegisterMetaType<orvogen::sim::ExecutionState::State_t>("orvogen::sim::ExecutionState::State_t");
    // Registered under a Ptr alias instead of the shared_ptr spelling. Qt looks a type up by its
    // name, so the string must match the one used in the signal's signature.
    qRegisterMetaType<std::shared_ptr<orvogen::sfc::SFCItem>>("orvogen::sfc::SFCItemPtr");
    qRegisterMetaType<std::shared_ptr<orvogen::model::Program>>("orvogen::model::ProgramPtr");
    qRegisterMetaType<std::shared_ptr<orvogen::model::ProgramRef>>("orvogen::model::ProgramRefPtr");
    qRegisterMetaType<std::shared_ptr<orvogen::device::model::DeviceType>>(
        "orvogen::device::model::DeviceTypePtr");
    // The leading :: starts the lookup in the global namespace, so a plugin namespace inside
    // tolvane could not be picked up instead.
    qRegisterMetaType<::plugin::plugin::DataRole>("plugin::plugin::DataRole");
}

// Runs in whichever thread ends a line, under the core log's lock: it only
// hands the line to the log window's thread.
void postToLogWindow(orvoutil::Log::LogMessageVerbosity verbosity, const std::string& line) {
    zeb::qt::log::Log::singleton().postLog(QString::fromStdString(line), static_cast<int>(verbosity));
}

void startLogWindow() {
    zeb::qt::log::Log::init(false);
    zeb::qt::log::Log::singleton().setMaximumBlockCount(logWindowLineLimit);
}

// The receiver goes first: the core log takes its lock to remove it, so no
// thread is inside it when the window is deleted.
void stopLogWindow() {
    // Empty until singletons_init has registered the receiver, and emptied again below so that its
    // number is not used a second time.
    if (logWindowReceiver)
        orvoutil::Log::unregisterReceiver(*logWindowReceiver);
    logWindowReceiver.reset();
    zeb::qt::log::Log::done();
}

void startProjectManager() {
    auto& actions = Actions::singleton();
    auto& manager = project::Manager::singleton();
    // The actions are handed over and connected before init, so a change of the active project
    // reaches them from the manager's first moment on.
    manager.setSaveActions(&actions.saveAction, &actions.saveAsAction);
    QObject::connect(&manager, &project::Manager::activeProjectChanged, &actions,
                     &Actions::on_activeProjectChanged);
    project::Manager::init();
}

} // namespace

void singletons_init(StartupObserver* observer) {
    // Stands before the first step, so a refused start leaves the running services untouched.
    if (servicesRunning)
        throw std::logic_error("The services are running already: singletons_done must come first.");
    servicesRunning = true;

    startLogWindow();
    zeb::qt::translation::Manager::singleton().setXmlNamespace(QStringLiteral("tr"));
    registerMetaTypes();
    orvocom::com::USBXpressProxy::init();
    orvogen::singletons_init(observer, "UTF-8");
    // The window exists by now, so the first line that reaches postToLogWindow has a receiver to
    // go to.
    logWindowReceiver =
        orvoutil::Log::registerReceiver(&postToLogWindow, orvoutil::Log::LogMessageVerbosity::Always);

    sdf::ActorTypeRegistry::singleton().init();
    device::DeviceTypeRegistry::singleton().init();
    // The controllers are in place before the project manager starts.
    project::Project::setProgramControllers(std::make_shared<EditorControllers>());
    startProjectManager();
    Actions::singleton().init();
    Actions::singleton().setPasteEnabled(false);
    HelpSystem::init();
    sdf::model::DataflowServices::install(std::make_shared<EditorServices>());
    profile::ProfileRegistry::init();
    // The profile registry belongs to the GUI and gets the observer here, apart from the core
    // library's start above. This must precede loadSystem, or the splash would miss the profiles.
    if (observer)
        profile::ProfileRegistry::singleton().registerObserver(
            orvogen::observer::DataRole::RegistryEntryAdded, observer);
    orvoutil::process::SystemConfig::singleton().init();
}

void singletons_done() {
    orvoutil::process::SystemConfig::singleton().done();
    profile::ProfileRegistry::done();
    // The editors' services answer through the help system.
    sdf::model::DataflowServices::install(nullptr);
    HelpSystem::done();
    // Has to come before orvogen::singletons_done, because removing the receiver still needs the
    // core log.
    stopLogWindow();
    project::Manager::done();
    project::Project::setProgramControllers(nullptr);
    device::DeviceTypeRegistry::singleton().done();
    sdf::ActorTypeRegistry::singleton().done();
    // The actions outlast the project manager, whose activeProjectChanged signal is connected to
    // them.
    Actions::singleton().done();
    orvogen::singletons_done();
    orvocom::com::USBXpressProxy::done();
    servicesRunning = false;
}

} // namespace tolvane
