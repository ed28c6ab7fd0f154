#pragma once

#include <QMetaType>
#include <memory>

// The shared pointers under which the GUI project's programs, devices and
// global variables travel in queued signals and in the data of actions.
namespace tolvane::project {

class Device;
class GlobalVariable;
class Program;

using DevicePtr = std::shared_ptr<Device>;
using GlobalVariablePtr = std::shared_ptr<GlobalVariable>;
using ProgramPtr = std::shared_ptr<Program>;

} // namespace tolvane::project

Q_DECLARE_METATYPE(tolvane::project::DevicePtr)
Q_DECLARE_METATYPE(tolvane::project::GlobalVariablePtr)
Q_DECLARE_METATYPE(tolvane::project::ProgramPtr)
