#pragma once

#include "util/observer/Observable.h"
#include "util/observer/Observer.h"
#include "zeb/core/variant/Variant.h"

namespace orvogen::observer {

// The kinds of change that model notifications carry. The numbers cross
// library boundaries: the GUI library switches on them.
enum DataRole {
    ProgramAdded = 0,
    ProgramRemoved = 1,
    SDFModelInitialized = 2,
    DeviceInstanceAdded = 3,
    DeviceInstanceRemoved = 4,
    DeviceConnected = 5,
    DeviceDisconnected = 6,
    DeviceMessagePosted = 7,
    DeviceInstanceRenamed = 8,
    ActorVariantAdded = 9,
    ActorVariantRemoved = 10,
    ActorVariantRenamed = 11,
    ActorVariantUseCountChanged = 12,
    RegistryEntryChanged = 13,
    RegistryEntryRemoved = 14,
    GlobalVariableAdded = 15,
    GlobalVariableRemoved = 16,
    VariableRenamed = 17,
    ProgramUpdated = 18,
    GraphElementAdded = 19,
    GraphElementRemoved = 20,
    ActorRenamed = 21,
    EdgeDelayChanged = 22,
    ScheduleChanged = 23,
    DescriptionChanged = 24,
    ConnectorSideChanged = 25,
    ConnectorPositionChanged = 26,
    ConnectorHiddenChanged = 27,
    ConnectorConnected = 28,
    ConnectorDisconnected = 29,
    ValueChanged = 30,
    ValueWritten = 31,
    PropertyChanged = 32,
    TypeChanged = 33,
    ItemInsertedAfter = 34,
    ItemInsertedBefore = 35,
    ItemInserted = 36,
    ItemRemoved = 37,
    StepProgramRenamed = 38,
    StepProgramChanged = 39,
    GuardChanged = 40,
    BranchAdded = 41,
    BranchRemoved = 42,
    JumpDestinationChanged = 43,
    RootItemChanged = 44,
    StepEntered = 45,
    StepLeft = 46,
    ProgramStarted = 47,
    ProgramStopped = 48,
    ExecutionSessionChanged = 49,
    HistoryUpdated = 50,
    VariableHistoryUpdated = 51,
    DelegateCreated = 52,
    ExecutionStateChanged = 53,
    NameChanged = 54,
    RegistryEntryAdded = 55,
    // On a variable: a value written during a run did not reach the target;
    // the value is its text.
    ValueNotWritten = 56,
};

} // namespace orvogen::observer

// The one instantiation of change notification, compiled into the core library.
extern template class util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>;
extern template class util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant>;
