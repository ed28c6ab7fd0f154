/*
 * Both questions go to the project's skill object with the advanced level; the test for a missing
 * object has to come first, since the object is dereferenced right after it.
 */
#include "SkillLevels.h"

#include "tolvane/project/Project.h"
#include "tolvane/project/settings/Skill.h"

namespace tolvane::sdf::unitdialog {

using tolvane::project::settings::Skill;

bool offersTypeSystemFeatures(const tolvane::project::Project& project) {
    return !project.skill() || project.skill()->isTypeSystemFeatureEnabled(Skill::SKILL_ADVANCED);
}

bool offersAdvancedUnits(const tolvane::project::Project& project) {
    return !project.skill() || project.skill()->isUnitEnabled(Skill::SKILL_ADVANCED);
}

} // namespace tolvane::sdf::unitdialog
