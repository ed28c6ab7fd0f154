#include "mbservice_guitest/Messages.h"

#include <QCoreApplication>

namespace mbservice_guitest {

MessageSink standardMessages() {
    return [](QWidget* parent, QMessageBox::Icon icon, const QString& text) {
        const QString title = QCoreApplication::applicationName();
        if (icon == QMessageBox::Critical)
            QMessageBox::critical(parent, title, text, QMessageBox::Ok);
        else
            QMessageBox::warning(parent, title, text, QMessageBox::Ok);
    };
}

} // namespace mbservice_guitest
