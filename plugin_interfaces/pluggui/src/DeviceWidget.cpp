/*
 * Answers a device widget's questions about texts, help, language, direct execution and connection
 * by passing them to the delegate's GUI-side callback. Each of these methods asks for the callback
 * anew instead of storing it, so a callback set or removed later counts from the next call on.
 * Each also has its own answer for a null callback, so they can be called at any time. The dialog
 * and the tool bar add only a null parent and, for the tool bar, a size policy.
 */
#include "plugin/gui/DeviceWidget.h"

#include "plugin/gui/DeviceCallback.h"
#include "plugin/gui/DeviceDelegate.h"

namespace plugin::gui {

DeviceWidget::DeviceWidget(DeviceDelegate& delegate, QWidget* parent)
    : PluginWidget(parent), DeviceInterface(delegate) {}

DeviceWidget::~DeviceWidget() = default;

// The front end sets the GUI-side callback before it shows a widget; until
// then texts stay untranslated, there is no help and no device answers.
QString DeviceWidget::trans(const QString& text) const {
    const DeviceCallback* callback = delegate().getGuiCallback();
    return callback ? callback->trans(text) : text;
}

QAction* DeviceWidget::helpAction(const QString& context) const {
    const DeviceCallback* callback = delegate().getGuiCallback();
    return callback ? callback->helpAction(context) : nullptr;
}

QString DeviceWidget::currentLanguage() const {
    const DeviceCallback* callback = delegate().getGuiCallback();
    return callback ? callback->currentLanguage() : QString();
}

QList<QAction*> DeviceWidget::libraryActions(const QString&, const QString&, bool) {
    return {};
}

zeb::core::variant::Variant DeviceWidget::simulationDirectExec(const zeb::core::variant::Variant& command,
                                                               const zeb::core::variant::Variant& argument) {
    DeviceCallback* callback = delegate().getGuiCallback();
    // Without a callback the command is dropped, not queued for later, and the caller gets an
    // empty variant.
    return callback ? callback->simulationDirectExec(command, argument) : zeb::core::variant::Variant();
}

bool DeviceWidget::isConnected() const {
    const DeviceCallback* callback = delegate().getGuiCallback();
    return callback && callback->isConnected();
}

DeviceDialog::DeviceDialog(DeviceDelegate& delegate) : DeviceWidget(delegate, nullptr) {}

DeviceToolbar::DeviceToolbar(DeviceDelegate& delegate) : DeviceWidget(delegate, nullptr) {
    // Minimum makes the size hint the lower bound of the height, so a layout does not squeeze the
    // bar below it.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace plugin::gui
