/*
 * Tests Skill and SkillSlider without the dialog. The parameterised part covers where a level
 * comes from at construction: the project's tree, the user's defaults or neither. The rest checks
 * the setters with their signals, the rule for what a level admits, and the slider's mapping
 * between position, level and word.
 */
#include "tolvane/project/settings/Skill.h"

#include "tolvane/project/settings/SkillSlider.h"
#include "util/KeyValue.h"
#include "zeb_qt_testing/Application.h"

#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using tolvane::project::settings::Skill;
using tolvane::project::settings::SkillSlider;

// A source of one level: the project's settings or the user's defaults.
struct Stored {
    // Kept as text, so that a case can hold a number beyond the range of int.
    std::optional<std::string> project;
    std::optional<QString> defaults;
};

// One row of the loading table: both sources for each of the three levels, and the level expected
// from them. The name becomes part of the test's name.
struct SkillLoadCase {
    const char* name;
    Stored device;
    Stored unit;
    Stored typeSystem;
    int expectedDevice;
    int expectedUnit;
    int expectedTypeSystem;
};

class SkillLoading : public zeb_qt_testing::SettingsTest,
                     public ::testing::WithParamInterface<SkillLoadCase> {};

// Fills the tree and the defaults from the case, builds a Skill over them, then checks the levels
// and what the tree holds afterwards.
TEST_P(SkillLoading, TakesTheProjectsLevelElseTheUsersDefaultAndKeepsIt) {
    const SkillLoadCase c = GetParam();
    util::KeyValue tree;
    // Skill reads the defaults through a QSettings object of its own; objects for the same
    // settings in one process see each other's changes at once.
    QSettings defaults;
    const std::pair<const std::string&, const Stored&> sources[] = {
        {Skill::DEVICE_SKILL_LEVEL, c.device},
        {Skill::UNIT_SKILL_LEVEL, c.unit},
        {Skill::TYPE_SYSTEM_FEATURE_SKILL_LEVEL, c.typeSystem}};
    for (const auto& [key, stored] : sources) {
        if (stored.project)
            tree.setValue(key, *stored.project);
        if (stored.defaults)
            defaults.setValue("Skill/" + QString::fromStdString(key), *stored.defaults);
    }

    const Skill skill(nullptr, tree);
    EXPECT_EQ(skill.deviceSkillLevel(), c.expectedDevice);
    EXPECT_EQ(skill.unitSkillLevel(), c.expectedUnit);
    EXPECT_EQ(skill.typeSystemFeatureSkillLevel(), c.expectedTypeSystem);
    // Every level is in the project now; what it had stays as written.
    const int expected[] = {c.expectedDevice, c.expectedUnit, c.expectedTypeSystem};
    int i = 0;
    for (const auto& [key, stored] : sources) {
        ASSERT_TRUE(tree.isSet(key)) << key;
        // The argument of value_or is evaluated even when the project has a value, so i advances
        // on every pass and stays in step with the keys. In the far case the tree still holds
        // 99999999999 while the level is INT_MAX.
        EXPECT_EQ(tree.getValue(key, ""), stored.project.value_or(std::to_string(expected[i++]))) << key;
    }
}

// In "UnitFromDefaults" the device has both sources and the project's 10 wins over the default 0,
// while the unit has only the default 5. An empty pair of braces means that neither source has the
// level.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkillLoading,
    ::testing::Values(
        SkillLoadCase{"Nothing", {}, {}, {}, -1, -1, -1},
        SkillLoadCase{
            "UnitFromDefaults", {"10", QString("0")}, {std::nullopt, QString("5")}, {"0", {}}, 10, 5, 0},
        SkillLoadCase{"DefaultsOnly", {{}, "15"}, {{}, "0"}, {{}, "-1"}, 15, 0, -1},
        // A default that is no number is no default.
        SkillLoadCase{"DefaultNoNumber", {{}, "hard"}, {}, {}, -1, -1, -1},
        // A project's level beyond an int keeps its side.
        SkillLoadCase{"FarLevels",
                      {"99999999999", {}},
                      {"-99999999999", {}},
                      {"7", QString("3")},
                      INT_MAX,
                      INT_MIN,
                      7}),
    [](const ::testing::TestParamInfo<SkillLoadCase>& info) { return std::string(info.param.name); });

class SkillLevels : public zeb_qt_testing::SettingsTest {};

// Setting the device level to 5 twice must give two signals, since the setters do not compare with
// the old level.
TEST_F(SkillLevels, SettersStoreAndAnnounceEveryLevelAlsoWhenUnchanged) {
    util::KeyValue tree;
    Skill skill(nullptr, tree);
    QSignalSpy device(&skill, &Skill::deviceSkillLevelChanged);
    QSignalSpy unit(&skill, &Skill::unitSkillLevelChanged);
    QSignalSpy typeSystem(&skill, &Skill::typeSystemFeatureSkillLevelChanged);

    skill.setDeviceSkillLevel(5);
    skill.setDeviceSkillLevel(5);
    skill.setUnitSkillLevel(10);
    skill.setTypeSystemFeatureSkillLevel(-1);

    EXPECT_EQ(device.count(), 2);
    EXPECT_EQ(device.at(1).at(0).toInt(), 5);
    ASSERT_EQ(unit.count(), 1);
    EXPECT_EQ(unit.at(0).at(0).toInt(), 10);
    ASSERT_EQ(typeSystem.count(), 1);
    EXPECT_EQ(typeSystem.at(0).at(0).toInt(), -1);
    EXPECT_EQ(tree.getIntegerValue(Skill::DEVICE_SKILL_LEVEL, 0), 5);
    EXPECT_EQ(tree.getIntegerValue(Skill::UNIT_SKILL_LEVEL, 0), 10);
    EXPECT_EQ(tree.getIntegerValue(Skill::TYPE_SYSTEM_FEATURE_SKILL_LEVEL, 0), -1);
    // A second project over the same settings reads them back.
    const Skill reread(nullptr, tree);
    // The first object wrote 10 into the tree, and the new one loads it from there instead of from
    // the defaults.
    EXPECT_EQ(reread.unitSkillLevel(), 10);
}

// Level 7 lies between the named levels and shows that the comparison is plain: 7 is admitted, 8
// is not.
TEST_F(SkillLevels, ALevelAdmitsWhatRequiresUpToItAndANegativeOneEverything) {
    util::KeyValue tree;
    Skill skill(nullptr, tree);
    skill.setDeviceSkillLevel(7);
    skill.setUnitSkillLevel(Skill::SKILL_ANY);
    skill.setTypeSystemFeatureSkillLevel(Skill::SKILL_EASY);
    // Starts below zero because a negative requirement is met by every level, even by 0.
    for (int required = -3; required <= 20; ++required) {
        EXPECT_EQ(skill.isDeviceEnabled(required), required <= 7) << required;
        EXPECT_TRUE(skill.isUnitEnabled(required)) << required;
        EXPECT_EQ(skill.isTypeSystemFeatureEnabled(required), required <= 0) << required;
    }
}

// The dialog's words, independent of its code.
QMap<int, QString> levelWords() {
    return {{-1, "no restriction"}, {0, "easy"}, {5, "medium"}, {10, "advanced"}, {15, "expert"}};
}

TEST(SkillSliderWords, EveryPositionShowsTheWordOfTheLevelBelowIt) {
    SkillSlider slider(15, 5);
    EXPECT_EQ(slider.minimum(), 0);
    EXPECT_EQ(slider.maximum(), 20);
    slider.setLabels(levelWords());
    const QString wordsBySteps[] = {"easy", "medium", "advanced", "expert", "no restriction"};
    for (int position = 0; position <= 20; ++position) {
        // Position 0 is where the slider already stands, so nothing is emitted there; its word
        // comes from setLabels.
        slider.setValue(position);
        // Integer division finds the step: 7 / 5 is 1, "medium", and 20 / 5 is 4, "no
        // restriction".
        EXPECT_EQ(slider.levelLabel()->text(), wordsBySteps[position / 5]) << position;
        // Only the top is translated to -1; a position between steps, such as 7, is returned as
        // the level itself.
        EXPECT_EQ(slider.level(), position == 20 ? -1 : position);
    }
}

TEST(SkillSliderWords, KeysMoveByOneStepAndTheLabelFollows) {
    SkillSlider slider(15, 5);
    slider.setLabels(levelWords());
    slider.setLevel(5);
    // The arrow key moves by the single step of 5, so 5 becomes 10.
    QTest::keyClick(&slider, Qt::Key_Right);
    EXPECT_EQ(slider.level(), 10);
    EXPECT_EQ(slider.levelLabel()->text(), "advanced");
    // End passes 15, the highest real level, and lands on 20.
    QTest::keyClick(&slider, Qt::Key_End);
    EXPECT_EQ(slider.level(), -1);
    EXPECT_EQ(slider.levelLabel()->text(), "no restriction");
}

TEST(SkillSliderWords, WithoutWordsTheLabelSaysNotAvailable) {
    SkillSlider slider(15, 5);
    slider.setLevel(-1);
    // The slider stands at the top, but with no words at all even that position has none to show.
    EXPECT_EQ(slider.levelLabel()->text(), "n/a");
    // Without a word for the top, the top shows the highest level's word.
    slider.setLabels({{0, "low"}, {10, "high"}});
    // The slider is still at 20, and 10 is the highest key not above it.
    EXPECT_EQ(slider.levelLabel()->text(), "high");
    slider.setLevel(9);
    // 9 is below the key 10, so the word of 0 applies.
    EXPECT_EQ(slider.levelLabel()->text(), "low");
}

// Covers both branches of setLevel: the first and third calls move the slider and QSlider emits,
// while the second and fourth find it in place and setLevel emits itself.
TEST(SkillSliderWords, SetLevelAnnouncesOncePerCall) {
    SkillSlider slider(15, 5);
    QSignalSpy moves(&slider, &QSlider::valueChanged);
    slider.setLevel(10);
    slider.setLevel(10);
    slider.setLevel(-7);
    // Beyond the top is the top, which it already stands on.
    slider.setLevel(100);
    ASSERT_EQ(moves.count(), 4);
    EXPECT_EQ(moves.at(0).at(0).toInt(), 10);
    EXPECT_EQ(moves.at(1).at(0).toInt(), 10);
    // -7 is negative like -1 and goes to the top, so the signal carries position 20, not the
    // level.
    EXPECT_EQ(moves.at(2).at(0).toInt(), 20);
    EXPECT_EQ(moves.at(3).at(0).toInt(), 20);
    EXPECT_EQ(slider.level(), -1);
}

} // namespace
