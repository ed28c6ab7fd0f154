#pragma once

#include <QObject>
#include <string>

namespace util {
class KeyValue;
}

namespace tolvane::project::settings {

// The three skill levels of one open project: how much of the system the
// editors offer for devices, for block types and for the features of the type
// system. A higher level admits more; a negative level admits everything. The
// levels live in the project's skill settings, so they are saved with the
// project; a project without them takes the user's defaults from the settings
// group "Skill", and no restriction when there are none.
class Skill : public QObject {
    Q_OBJECT

public:
    static constexpr int SKILL_EASY = 0;
    static constexpr int SKILL_MEDIUM = 5;
    static constexpr int SKILL_ADVANCED = 10;
    static constexpr int SKILL_ANY = -1;
    // The levels the application's difficulty actions choose.
    static constexpr int SIMPLE_SKILL_EASY = 0;
    static constexpr int SIMPLE_SKILL_MEDIUM = 5;
    static constexpr int SIMPLE_SKILL_ADVANCED = 15;
    // The keys of the levels in the project's skill settings and in the
    // settings group "Skill".
    static const std::string DEVICE_SKILL_LEVEL;
    static const std::string UNIT_SKILL_LEVEL;
    static const std::string TYPE_SYSTEM_FEATURE_SKILL_LEVEL;

    // The settings tree outlives this object.
    Skill(QObject* parent, util::KeyValue& settings);

    int deviceSkillLevel() const { return m_deviceSkillLevel; }
    int unitSkillLevel() const { return m_unitSkillLevel; }
    int typeSystemFeatureSkillLevel() const { return m_typeSystemFeatureSkillLevel; }

    // Store the level in the project's settings and announce it, also when
    // it did not change.
    void setDeviceSkillLevel(int level);
    void setUnitSkillLevel(int level);
    void setTypeSystemFeatureSkillLevel(int level);

    // Whether what requires the level is offered now.
    bool isDeviceEnabled(int requiredLevel) const { return admits(m_deviceSkillLevel, requiredLevel); }
    bool isUnitEnabled(int requiredLevel) const { return admits(m_unitSkillLevel, requiredLevel); }
    bool isTypeSystemFeatureEnabled(int requiredLevel) const {
        return admits(m_typeSystemFeatureSkillLevel, requiredLevel);
    }

signals:
    void deviceSkillLevelChanged(int ds);
    void unitSkillLevelChanged(int us);
    void typeSystemFeatureSkillLevelChanged(int ts);

private:
    static bool admits(int level, int requiredLevel) { return level < 0 || level >= requiredLevel; }
    // The project's stored level, else the user's default, which the project
    // then keeps.
    int load(const std::string& key);

    util::KeyValue& m_settings;
    int m_deviceSkillLevel;
    int m_unitSkillLevel;
    int m_typeSystemFeatureSkillLevel;
};

} // namespace tolvane::project::settings
