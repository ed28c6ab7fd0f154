/*
 * Builds the dialog and carries the levels between the project's Skill object and three sliders.
 * The constructor copies the levels in; after that the sliders hold the pending values, and only
 * applySettings writes them back. The modified flag and the Apply button are set together when a
 * slider announces a value and cleared together by applying.
 */
#include "tolvane/project/settings/SettingsDialog.h"

#include "tolvane/project/Project.h"
#include "tolvane/project/settings/Skill.h"
#include "tolvane/project/settings/SkillSlider.h"
#include "zeb/qt/translation/Manager.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane::project::settings {

namespace {

// With a maximum of 15 and a step of 5 each slider runs from 0 to 20, where 20 stands for no
// restriction.
const int settingsMaximumLevel = Skill::SIMPLE_SKILL_ADVANCED;
const int settingsLevelStep = 5;

} // namespace

SettingsDialog::SettingsDialog(Project& project, QWidget* parent)
    : QDialog(parent, Qt::MSWindowsFixedSizeDialogHint), m_project(project),
      m_deviceSlider(new SkillSlider(settingsMaximumLevel, settingsLevelStep)),
      m_unitSlider(new SkillSlider(settingsMaximumLevel, settingsLevelStep)),
      m_typeSystemSlider(new SkillSlider(settingsMaximumLevel, settingsLevelStep)),
      m_buttons(new QDialogButtonBox(
          QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, Qt::Horizontal)) {
    setWindowTitle(tr("Project Settings"));
    setWindowIcon(QIcon(QStringLiteral(":/tolvane_lib/icons/settings16.png")));

    auto* skillGroup = new QGroupBox(tr("Skill settings"));
    auto* grid = new QGridLayout(skillGroup);
    grid->setHorizontalSpacing(50);
    grid->setColumnMinimumWidth(2, 30);
    const QString rowTexts[] = {tr("Device skill level:"), tr("Unit skill level:"),
                                tr("Type system skill level:")};
    // Must keep the order of rowTexts, because the loop pairs text and slider by index.
    SkillSlider* const sliders[] = {m_deviceSlider, m_unitSlider, m_typeSystemSlider};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(new QLabel(rowTexts[row]), row, 0);
        grid->addWidget(sliders[row], row, 1);
        // The label starts as a child of its slider; adding it to the grid makes it a child of the
        // group box.
        grid->addWidget(sliders[row]->levelLabel(), row, 2);
    }

    auto* layout = new QVBoxLayout(this);
    // Ties the dialog to its size hint, so the user cannot resize it and it grows when a level
    // word needs more room.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(skillGroup);
    layout->addWidget(m_buttons);
    m_buttons->button(QDialogButtonBox::Apply)->setEnabled(false);
    connect(m_buttons, &QDialogButtonBox::clicked, this, &SettingsDialog::on_buttonClicked);

    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &SettingsDialog::translate);
    // The words must be set before the levels, since a slider without words shows "n/a".
    translate();

    const Skill& skill = *m_project.skill();
    m_deviceSlider->setLevel(skill.deviceSkillLevel());
    m_unitSlider->setLevel(skill.unitSkillLevel());
    m_typeSystemSlider->setLevel(skill.typeSystemFeatureSkillLevel());
    // Only now: setting the project's levels is no change.
    for (SkillSlider* slider : sliders)
        connect(slider, &QSlider::valueChanged, this, &SettingsDialog::on_modified);
}

void SettingsDialog::on_buttonClicked(QAbstractButton* button) {
    // Escape does not come through here; QDialog rejects on that key by itself.
    switch (m_buttons->buttonRole(button)) {
    case QDialogButtonBox::AcceptRole:
        applySettings();
        accept();
        break;
    case QDialogButtonBox::RejectRole:
        reject();
        break;
    case QDialogButtonBox::ApplyRole:
        applySettings();
        break;
    default:
        break;
    }
}

void SettingsDialog::on_modified() {
    // Moving a slider away and back still counts as a change, as no starting level is kept for
    // comparison.
    m_modified = true;
    m_buttons->button(QDialogButtonBox::Apply)->setEnabled(true);
}

void SettingsDialog::translate() {
    // SIMPLE_SKILL_ADVANCED is 15, one step above SKILL_ADVANCED at 10, so it takes the word
    // "expert".
    const QMap<int, QString> words = {{Skill::SKILL_ANY, tr("no restriction")},
                                      {Skill::SKILL_EASY, tr("easy")},
                                      {Skill::SKILL_MEDIUM, tr("medium")},
                                      {Skill::SKILL_ADVANCED, tr("advanced")},
                                      {Skill::SIMPLE_SKILL_ADVANCED, tr("expert")}};
    for (SkillSlider* slider : {m_deviceSlider, m_unitSlider, m_typeSystemSlider})
        slider->setLabels(words);
}

void SettingsDialog::applySettings() {
    Skill& skill = *m_project.skill();
    // All three setters run whether or not a slider moved, so each level is stored and announced
    // on every OK or Apply. Only the mark on the project depends on m_modified.
    skill.setDeviceSkillLevel(m_deviceSlider->level());
    skill.setUnitSkillLevel(m_unitSlider->level());
    skill.setTypeSystemFeatureSkillLevel(m_typeSystemSlider->level());
    if (m_modified)
        m_project.setLayoutModified(true);
    // An OK straight after Apply then does not mark the project a second time.
    m_modified = false;
    m_buttons->button(QDialogButtonBox::Apply)->setEnabled(false);
}

} // namespace tolvane::project::settings
