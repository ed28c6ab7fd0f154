#pragma once

#include "plugin/gui/UnitWidget.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <map>

namespace blocks::gui {

// The symbol of a block that routes signals by its input "select": a picture
// of the switch position. `Switch` names the pictures: `picture(key)` the file
// name (below the block type's directory) of each key in `keys`, and `key(s)`
// the key that shows the selection s. A missing file shows an empty picture.
template <class Switch> class SwitchPicture : public plugin::gui::UnitDialog {
public:
    explicit SwitchPicture(plugin::gui::UnitDelegate& delegate) : UnitDialog(delegate), m_shown(new QLabel) {
        auto* layout = new QVBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        setLayout(layout);
        const QString directory =
            delegate.getGuiCallback() ? delegate.getGuiCallback()->basePath() : QString();
        for (int key : Switch::keys)
            m_pictures[key].load(directory + Switch::picture(key));
        layout->addWidget(m_shown);
        showSelection();
        delegate.registerInput("select", 1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // The refresh only says that something changed: "select" is read anew.
    void update(const plugin::gui::UnitHistoryBundle&) override { showSelection(); }
    using UnitDialog::update;

private:
    void showSelection() { m_shown->setPixmap(m_pictures[Switch::key(readInput("select").toUInt())]); }

    std::map<int, QPixmap> m_pictures;
    QLabel* m_shown;
};

} // namespace blocks::gui
