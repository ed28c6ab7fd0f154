/*
 * Maps slider positions to skill levels and keeps the label in step through valueChanged, which
 * both user moves and setLevel emit.
 */
#include "tolvane/project/settings/SkillSlider.h"

#include <QLabel>
#include <algorithm>

namespace tolvane::project::settings {

SkillSlider::SkillSlider(int maximumLevel, int step, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), m_levelLabel(new QLabel(this)) {
    setSingleStep(step);
    // For a maximum of 15 and a step of 5 the range is 0 to 20, and 20 is the extra top position.
    setRange(0, maximumLevel + step);
    m_levelLabel->setMinimumWidth(80);
    connect(this, &QSlider::valueChanged, this, &SkillSlider::on_valueChanged);
}

int SkillSlider::level() const {
    return value() == maximum() ? -1 : value();
}

void SkillSlider::setLevel(int level) {
    const int position = level < 0 ? maximum() : std::clamp(level, minimum(), maximum());
    // QSlider emits nothing when the value stays the same, so the signal is sent by hand.
    if (position == value())
        emit valueChanged(value());
    else
        setValue(position);
}

void SkillSlider::setLabels(const QMap<int, QString>& labels) {
    m_labels = labels;
    // Setting the current level again keeps the position and redraws the label with the new words.
    setLevel(level());
}

// A position between two levels shows the lower one's word.
void SkillSlider::on_valueChanged(int value) {
    if (value == maximum() && m_labels.contains(-1)) {
        m_levelLabel->setText(m_labels.value(-1));
        return;
    }
    if (m_labels.isEmpty()) {
        m_levelLabel->setText(tr("n/a"));
        return;
    }
    auto candidate = m_labels.cbegin();
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it) {
        // QMap iterates by ascending key, so the last entry passed is the highest level not above
        // the value: 7 stops at key 10 and keeps the word of 5.
        if (it.key() >= 0 && it.key() > value)
            break;
        candidate = it;
    }
    m_levelLabel->setText(candidate.value());
}

} // namespace tolvane::project::settings
