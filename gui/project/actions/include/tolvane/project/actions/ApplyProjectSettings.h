#pragma once

#include "tolvane/project/actions/Action.h"
#include "util/KeyValue.h"

#include <QCoreApplication>

namespace tolvane::project::actions {

// Merges new settings into a settings tree: every new key's value is set and
// its children merged the same way; keys the new values lack stay. Undo puts
// the tree back exactly as it was.
class ApplyProjectSettings : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::actions::ApplyProjectSettings)

public:
    ApplyProjectSettings(const util::KeyValue& newValues, util::KeyValue& target);

    void redo() override;
    void undo() override;

private:
    util::KeyValue& m_target;
    const util::KeyValue m_newValues;
    util::KeyValue m_oldValues;
};

} // namespace tolvane::project::actions
