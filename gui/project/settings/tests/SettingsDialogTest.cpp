/*
 * Drives the real dialog with mouse and key events against a fixture project. The tests check what
 * the sliders and labels show, what reaches the project's skill levels and settings tree, and when
 * the project counts as modified. Signal spies are created after the dialog, so they count only
 * what the user's actions cause.
 */
#include "tolvane/project/settings/SettingsDialog.h"

#include "../../document/tests/ProjectFixture.h"
#include "orvogen/model/ProjectSettings.h"
#include "tolvane/project/settings/Skill.h"
#include "tolvane/project/settings/SkillSlider.h"
#include "zeb_qt_testing/Application.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using tolvane::project::settings::SettingsDialog;
using tolvane::project::settings::Skill;
using tolvane::project::settings::SkillSlider;

// Gives each test a project whose three levels differ, so a slider wired to the wrong level would
// show.
class SettingsDialogTest : public project_testing::ProjectTest {
protected:
    SettingsDialogTest() {
        // Clears the user's settings first, because createSkill may take its starting levels from
        // the defaults kept there.
        QSettings().clear();
        zeb_qt_testing::useLanguage("en");
        m_project.createSkill();
        skill().setDeviceSkillLevel(5);
        skill().setUnitSkillLevel(-1);
        skill().setTypeSystemFeatureSkillLevel(10);
    }
    // Some tests switch to German; going back to English keeps that from leaking into later tests.
    ~SettingsDialogTest() override { zeb_qt_testing::useLanguage("en"); }

    Skill& skill() { return *m_project.skill(); }
    util::KeyValue& skillSettings() {
        return m_core->settings()->getChildren(orvogen::model::ProjectSettings::SKILL);
    }
    // The order is that of insertion into the grid: device, unit, type system. The tests index the
    // list by it.
    static QList<SkillSlider*> sliders(SettingsDialog& dialog) { return dialog.findChildren<SkillSlider*>(); }
    static QPushButton* button(SettingsDialog& dialog, QDialogButtonBox::StandardButton which) {
        return dialog.findChild<QDialogButtonBox*>()->button(which);
    }
    void show(SettingsDialog& dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
};

TEST_F(SettingsDialogTest, OpensOnTheProjectsLevels) {
    SettingsDialog dialog(m_project);
    show(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Project Settings");
    const QList<SkillSlider*> all = sliders(dialog);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0]->level(), 5);
    EXPECT_EQ(all[0]->levelLabel()->text(), "medium");
    // The stored -1 stands at position 20, and level() turns it back into -1.
    EXPECT_EQ(all[1]->level(), -1);
    EXPECT_EQ(all[1]->levelLabel()->text(), "no restriction");
    EXPECT_EQ(all[2]->level(), 10);
    EXPECT_EQ(all[2]->levelLabel()->text(), "advanced");
    EXPECT_FALSE(button(dialog, QDialogButtonBox::Apply)->isEnabled());
    zeb_qt_testing::saveScreenshot(dialog, "project_settings_dialog");
}

// Separates storing from modifying: applySettings calls all three setters, but m_modified is still
// false, so the project is not marked.
TEST_F(SettingsDialogTest, OkWithoutAMoveStoresTheLevelsAgainButChangesNothing) {
    SettingsDialog dialog(m_project);
    show(dialog);
    QSignalSpy device(&skill(), &Skill::deviceSkillLevelChanged);
    QSignalSpy unit(&skill(), &Skill::unitSkillLevelChanged);
    QSignalSpy typeSystem(&skill(), &Skill::typeSystemFeatureSkillLevelChanged);
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    // One announcement for each level, although none of them changed.
    EXPECT_EQ(device.count(), 1);
    EXPECT_EQ(unit.count(), 1);
    EXPECT_EQ(typeSystem.count(), 1);
    EXPECT_FALSE(m_project.isModified());
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(SettingsDialogTest, ApplyTakesTheMovedLevelsAndCancelKeepsThem) {
    SettingsDialog dialog(m_project);
    show(dialog);
    QSignalSpy modified(&m_project, &tolvane::project::Project::projectWasModified);
    QPushButton* apply = button(dialog, QDialogButtonBox::Apply);
    const QList<SkillSlider*> all = sliders(dialog);
    all[0]->setFocus();
    // One step left takes the device level from 5 to 0.
    QTest::keyClick(all[0], Qt::Key_Left);
    // End goes to position 20, which is read as level -1.
    QTest::keyClick(all[2], Qt::Key_End);
    EXPECT_TRUE(apply->isEnabled());
    // Nothing reaches the project before Apply.
    EXPECT_EQ(skill().deviceSkillLevel(), 5);

    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    // Applying clears the modified flag and disables the button again until the next move.
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_EQ(skill().deviceSkillLevel(), 0);
    // The unit slider was not moved, so its level is written back as it was.
    EXPECT_EQ(skill().unitSkillLevel(), -1);
    EXPECT_EQ(skill().typeSystemFeatureSkillLevel(), -1);
    // The fallback of 99 is no expected level, so a missing key would fail the check instead of
    // passing by chance.
    EXPECT_EQ(skillSettings().getIntegerValue(Skill::DEVICE_SKILL_LEVEL, 99), 0);
    EXPECT_EQ(skillSettings().getIntegerValue(Skill::TYPE_SYSTEM_FEATURE_SKILL_LEVEL, 99), -1);
    EXPECT_TRUE(m_project.isModified());
    // Two sliders moved, but the project announces the modification once, from the single call in
    // applySettings.
    EXPECT_EQ(modified.count(), 1);
    // Not an undoable edit.
    EXPECT_EQ(stack().count(), 0);

    // Cancel only closes the dialog; the levels applied before it stay.
    QTest::mouseClick(button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(skill().deviceSkillLevel(), 0);
    EXPECT_EQ(skill().typeSystemFeatureSkillLevel(), -1);
}

// The sliders hold the moves until applySettings runs, so leaving without it loses them and no
// setter is called.
TEST_F(SettingsDialogTest, CancelAfterMovesChangesNothing) {
    SettingsDialog dialog(m_project);
    show(dialog);
    QSignalSpy device(&skill(), &Skill::deviceSkillLevelChanged);
    const QList<SkillSlider*> all = sliders(dialog);
    QTest::keyClick(all[0], Qt::Key_Right);
    // Home takes the unit slider from the top, no restriction, down to 0.
    QTest::keyClick(all[1], Qt::Key_Home);
    // Escape takes QDialog's own way to reject, not the one through on_buttonClicked.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(device.count(), 0);
    EXPECT_EQ(skill().deviceSkillLevel(), 5);
    EXPECT_EQ(skill().unitSkillLevel(), -1);
    EXPECT_EQ(skillSettings().getIntegerValue(Skill::DEVICE_SKILL_LEVEL, 99), 5);
    EXPECT_FALSE(m_project.isModified());
}

TEST_F(SettingsDialogTest, ALanguageChangeRetranslatesTheLevelWordsOnly) {
    SettingsDialog dialog(m_project);
    // The dialog is already built, so the new words can only arrive through its languageChanged
    // connection.
    zeb_qt_testing::useLanguage("de");
    const QList<SkillSlider*> all = sliders(dialog);
    EXPECT_EQ(all[0]->levelLabel()->text(), "mittel");
    EXPECT_EQ(all[1]->levelLabel()->text(), "keine Einschränkung");
    // The title is set once in the constructor and keeps the language of that moment.
    EXPECT_EQ(dialog.windowTitle(), "Project Settings");
    zeb_qt_testing::saveScreenshot(dialog, "project_settings_dialog_words_de");
}

TEST_F(SettingsDialogTest, GermanDialog) {
    // The language is chosen before the dialog is built, so the texts set in the constructor are
    // German too.
    zeb_qt_testing::useLanguage("de");
    SettingsDialog dialog(m_project);
    EXPECT_EQ(dialog.windowTitle(), "Projekteinstellungen");
    EXPECT_EQ(sliders(dialog)[2]->levelLabel()->text(), "fortgeschritten");
    zeb_qt_testing::saveScreenshot(dialog, "project_settings_dialog_de");
}

} // namespace
