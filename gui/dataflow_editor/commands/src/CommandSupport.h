#pragma once

#include "tolvane/sdf/model/ConnectorItem.h"
#include "tolvane/sdf/model/Model.h"

#include <QString>
#include <memory>
#include <utility>

namespace tolvane::sdf::model::actions {

// The subprogram's name, as every command text quotes it.
inline QString subprogramName(const Model& controller) {
    return controller.data(ModelIndex(), Name).toString();
}

// The two ends of a connection, the output first.
inline std::pair<std::shared_ptr<ConnectorItem>, std::shared_ptr<ConnectorItem>>
outputFirst(const std::shared_ptr<ConnectorItem>& a, const std::shared_ptr<ConnectorItem>& b) {
    return a->isInput() ? std::pair(b, a) : std::pair(a, b);
}

} // namespace tolvane::sdf::model::actions
