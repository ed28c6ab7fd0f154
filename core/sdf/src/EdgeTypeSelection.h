#pragma once

#include "util/UniqueId.h"

#include <memory>
#include <utility>
#include <vector>

namespace orvogen::model {
class Project;
class Type;
class TypeTemplate;
} // namespace orvogen::model

namespace orvogen::sdf {

class Actor;

// The specializations that joining two connectors chooses, remembered so that
// a refused edge can give every template its previous choice back.
class EdgeTypeSelection {
public:
    explicit EdgeTypeSelection(const orvogen::model::Project& project) : m_project(project) {}

    // Chooses `id` for the connector's type template `type`. A global-variable
    // block chooses for its variable instead, and answers false when the
    // variable cannot change its type or refuses the choice. Exceptions of an
    // ordinary template's choice pass on.
    bool select(const Actor& actor, const std::shared_ptr<orvogen::model::Type>& type,
                const util::UniqueId<orvogen::model::Type>& id);
    // Gives the templates their previous choices back, the latest first.
    void undo();

private:
    // Chooses and remembers the previous choice.
    void choose(const std::shared_ptr<orvogen::model::TypeTemplate>& typeTemplate,
                const util::UniqueId<orvogen::model::Type>& id);

    const orvogen::model::Project& m_project;
    std::vector<
        std::pair<std::shared_ptr<orvogen::model::TypeTemplate>, util::UniqueId<orvogen::model::Type>>>
        m_previous;
};

} // namespace orvogen::sdf
