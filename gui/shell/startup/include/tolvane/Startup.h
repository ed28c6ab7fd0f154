#pragma once

#include "orvogen/observer/DataRole.h"
#include "util/observer/Observer.h"

class QString;

namespace zeb::core::variant {
class Variant;
}

// The services that bracket the application's life. The application calls, in
// this order: readIni, singletons_init, loadSystem; then it runs its main
// window; at exit writeIni and last singletons_done. All of them run in the
// GUI thread and let every exception through to the caller.
namespace tolvane {

using StartupObserver = util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant>;

// Copies the installation directories of the ini file (or, without one, the
// defaults beside the program) into the settings store, fills in the settings
// a first start lacks and selects the user's language. The ini file is only
// read; one that exists but cannot be read is refused (util::Exception).
void readIni(const QString& iniFile);

// Starts the process-wide services of the core library and of the GUI library
// in their fixed order and installs the editors' controllers and services.
// `observer` (the splash screen), when given, hears every block type, device
// type, tool chain, platform, uploader, debugger and profile registered from
// then on. A second start before singletons_done is refused
// (std::logic_error); after it, the services start again.
void singletons_init(StartupObserver* observer);

// Loads every description of the installation in the order their references
// need: data types, tool chains, platforms, block types, device types,
// uploaders, debuggers and the code-generation profiles. The first loader
// that throws ends the load. The argument is not used.
void loadSystem(int);

// Keeps the language in use for the next start.
void writeIni();

// Stops what singletons_init started, almost in the reverse order: the log
// window goes before the project manager, the global actions after the GUI
// registries.
void singletons_done();

} // namespace tolvane
