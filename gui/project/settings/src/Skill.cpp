/*
 * Loads the three levels when the object is built and keeps each in two places: a member for
 * reading and the project's settings tree for saving. The setters update both and then emit the
 * level's signal.
 */
#include "tolvane/project/settings/Skill.h"

#include "util/KeyValue.h"

#include <QSettings>
#include <algorithm>
#include <climits>

namespace tolvane::project::settings {

const std::string Skill::DEVICE_SKILL_LEVEL = "deviceSkillLevel";
const std::string Skill::UNIT_SKILL_LEVEL = "unitSkillLevel";
const std::string Skill::TYPE_SYSTEM_FEATURE_SKILL_LEVEL = "typeSystemFeatureSkillLevel";

namespace {

const QString skillDefaultsGroup = QStringLiteral("Skill");

} // namespace

// Nobody can listen yet, so the levels taken from the defaults are not
// announced.
Skill::Skill(QObject* parent, util::KeyValue& settings)
    : QObject(parent), m_settings(settings), m_deviceSkillLevel(load(DEVICE_SKILL_LEVEL)),
      m_unitSkillLevel(load(UNIT_SKILL_LEVEL)),
      m_typeSystemFeatureSkillLevel(load(TYPE_SYSTEM_FEATURE_SKILL_LEVEL)) {}

// Runs from the constructor's initialiser list, so m_settings must stay declared before the level
// members.
int Skill::load(const std::string& key) {
    if (m_settings.isSet(key)) {
        // A project file may hold any number: far levels keep their meaning.
        const long stored = m_settings.getIntegerValue(key, 0);
        // Where long is wider than int, a bare cast could change the sign and so turn a limit into
        // no restriction. 99999999999 becomes INT_MAX instead.
        return static_cast<int>(std::clamp<long>(stored, INT_MIN, INT_MAX));
    }
    QSettings defaults;
    defaults.beginGroup(skillDefaultsGroup);
    bool isNumber = false;
    int level = defaults.value(QString::fromStdString(key), SKILL_ANY).toInt(&isNumber);
    // For text such as "hard" toInt returns 0, which would read as the easy level.
    if (!isNumber)
        level = SKILL_ANY;
    m_settings.setIntegerValue(key, level);
    return level;
}

void Skill::setDeviceSkillLevel(int level) {
    // Member and tree are both updated before the signal, so a listener finds the new level in
    // either.
    m_deviceSkillLevel = level;
    m_settings.setIntegerValue(DEVICE_SKILL_LEVEL, level);
    emit deviceSkillLevelChanged(level);
}

void Skill::setUnitSkillLevel(int level) {
    m_unitSkillLevel = level;
    m_settings.setIntegerValue(UNIT_SKILL_LEVEL, level);
    emit unitSkillLevelChanged(level);
}

void Skill::setTypeSystemFeatureSkillLevel(int level) {
    m_typeSystemFeatureSkillLevel = level;
    m_settings.setIntegerValue(TYPE_SYSTEM_FEATURE_SKILL_LEVEL, level);
    emit typeSystemFeatureSkillLevelChanged(level);
}

} // namespace tolvane::project::settings
