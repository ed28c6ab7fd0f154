#pragma once

#include <QUndoCommand>

namespace tolvane::project::actions {

// The base of every undo command of the GUI. Its kind, a number from one
// space shared by the project, dataflow and chart commands, is what `id`
// returns; the project decides by it whether a command may be undone or
// redone while a program runs. Commands never merge.
class Action : public QUndoCommand {
public:
    Action(int kind, bool flag);

    int id() const override { return m_kind; }
    bool flag() const { return m_flag; }

private:
    const int m_kind;
    const bool m_flag;
};

// The kinds of the project commands.
enum ProjectCommandKind : int {
    BeginUndoMacroKind = 0,
    EndUndoMacroKind = 1,
    AddSDFModelKind = 2,
    RemoveSDFModelKind = 3,
    // Renaming a subprogram and renaming a device share the kind.
    RenameKind = 4,
    ApplyProjectSettingsKind = 5,
    AddDeviceInstanceKind = 6,
    RemoveDeviceInstanceKind = 7,
    SetDeviceVariableValueKind = 8,
    SetDeviceVariablePropertyKind = 9,
    AddDeviceDynamicActorVariantKind = 10,
    RemoveDeviceDynamicActorVariantKind = 11,
    SetDeviceDynamicActorVariantDisplayNameKind = 12,
    AddDeviceDynamicVariableKind = 13,
    RemoveDeviceDynamicVariableKind = 14,
    RenameDeviceDynamicVariableKind = 15,
    AddGlobalVariableKind = 16,
    RemoveGlobalVariableKind = 17,
    RenameGlobalVariableKind = 18,
    SetVariableTypeKind = 19,
    SetGlobalVariableValueKind = 20,
    // The dataflow and chart commands number on from here.
    FirstEditorCommandKind = 21,
};

} // namespace tolvane::project::actions
