#pragma once

#include <QDialog>

class QAbstractButton;
class QDialogButtonBox;

namespace tolvane::project {
class Project;
}

namespace tolvane::project::settings {

class SkillSlider;

// The "Project Settings" dialog: the project's three skill levels on
// sliders. OK and Apply set them on the project's skill levels directly, not
// through the undo stack, and mark the project as changed when a slider
// moved; Cancel leaves what was applied.
class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    // The project has its skill levels.
    explicit SettingsDialog(Project& project, QWidget* parent = nullptr);

private slots:
    void on_buttonClicked(QAbstractButton* button);
    void on_modified();
    // Only the level words follow a change of language.
    void translate();

private:
    void applySettings();

    Project& m_project;
    SkillSlider* m_deviceSlider;
    SkillSlider* m_unitSlider;
    SkillSlider* m_typeSystemSlider;
    QDialogButtonBox* m_buttons;
    bool m_modified = false;
};

} // namespace tolvane::project::settings
