/*
 * Rejects every mouse position while read-only, so the base class's press handling never starts a
 * click.
 */
#include "zeb/qt/gui/widgets/CheckBox.h"

namespace zeb::qt::gui::widgets {

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {}

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

bool CheckBox::hitButton(const QPoint& pos) const {
    return !m_readOnly && QCheckBox::hitButton(pos);
}

} // namespace zeb::qt::gui::widgets
