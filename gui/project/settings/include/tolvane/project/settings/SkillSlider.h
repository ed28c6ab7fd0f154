#pragma once

#include <QMap>
#include <QSlider>
#include <QString>

class QLabel;

namespace tolvane::project::settings {

// A horizontal slider over skill levels from 0 to a maximum in steps, with one
// position more at the top for "no restriction" (level -1). Its label, which
// the owner places in its layout, shows the word of the level the slider
// stands on.
class SkillSlider : public QSlider {
    Q_OBJECT

public:
    SkillSlider(int maximumLevel, int step, QWidget* parent = nullptr);

    // The position, or -1 at the top.
    int level() const;
    // A negative level stands at the top. Announces the position also when it
    // did not change, so the label always follows.
    void setLevel(int level);
    // The words by level; -1 names the top position.
    void setLabels(const QMap<int, QString>& labels);
    QLabel* levelLabel() const { return m_levelLabel; }

private slots:
    void on_valueChanged(int value);

private:
    QMap<int, QString> m_labels;
    QLabel* m_levelLabel;
};

} // namespace tolvane::project::settings
