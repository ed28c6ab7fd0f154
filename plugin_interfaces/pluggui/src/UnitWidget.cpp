#include "plugin/gui/UnitWidget.h"

#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitSchematic.h"

namespace plugin::gui {

UnitWidget::UnitWidget(UnitDelegate& delegate) : PluginWidget(nullptr), UnitInterface(delegate) {}

UnitWidget::~UnitWidget() = default;

// The front end sets the GUI-side callback before it shows a widget; until
// then texts stay untranslated and there is no help.
QString UnitWidget::trans(const QString& text) const {
    const UnitCallback* callback = delegate().getGuiCallback();
    return callback ? callback->trans(text) : text;
}

QAction* UnitWidget::helpAction(const QString& context) const {
    const UnitCallback* callback = delegate().getGuiCallback();
    return callback ? callback->helpAction(context) : nullptr;
}

QString UnitWidget::currentLanguage() const {
    const UnitCallback* callback = delegate().getGuiCallback();
    return callback ? callback->currentLanguage() : QString();
}

UnitSchematic::UnitSchematic(UnitDelegate& delegate) : UnitWidget(delegate) {
    QPalette background = palette();
    background.setBrush(QPalette::Window, QBrush(QColor(236, 233, 216, 255)));
    setPalette(background);
}

} // namespace plugin::gui
