#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

namespace mbservice_guitest {

// Shows one modal message box, titled with the application's name, with the
// single button Ok. Replaceable, so that tests read the messages without a
// modal event loop.
using MessageSink = std::function<void(QWidget* parent, QMessageBox::Icon icon, const QString& text)>;

MessageSink standardMessages();

} // namespace mbservice_guitest
