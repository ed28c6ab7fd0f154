#pragma once

#include "orvogen/device/model/DeviceInstance.h"

#include <QString>

// What the commands on a device's dynamic inputs and outputs share.
namespace tolvane::project::actions {

// Commands name inputs (kind 0) and outputs (kind 1); any other kind is
// named a variable. Each command passes its own translated texts.
inline QString textForVariableKind(int kind, const QString& input, const QString& output,
                                   const QString& variable) {
    return kind == 0 ? input : kind == 1 ? output : variable;
}

// The core keeps inputs apart and takes every other kind as an output.
inline orvogen::device::model::DeviceInstance::VarT coreVariableKind(int kind) {
    return kind == 0 ? orvogen::device::model::DeviceInstance::Input
                     : orvogen::device::model::DeviceInstance::Output;
}

} // namespace tolvane::project::actions
