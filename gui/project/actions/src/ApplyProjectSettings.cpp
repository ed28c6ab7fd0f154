/*
 * Merges new settings into a store held by reference, which must therefore outlive the command.
 */
#include "tolvane/project/actions/ApplyProjectSettings.h"

namespace tolvane::project::actions {

ApplyProjectSettings::ApplyProjectSettings(const util::KeyValue& newValues, util::KeyValue& target)
    : Action(ApplyProjectSettingsKind, false), m_target(target), m_newValues(newValues) {
    setText(tr("Apply project settings."));
}

void ApplyProjectSettings::redo() {
    // The whole store is copied before the merge, so undo also drops keys the merge added.
    m_oldValues = m_target;
    m_target.merge(m_newValues, true);
}

void ApplyProjectSettings::undo() {
    m_target = m_oldValues;
}

} // namespace tolvane::project::actions
