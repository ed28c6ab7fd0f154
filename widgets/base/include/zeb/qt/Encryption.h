#pragma once

#include <QByteArray>
#include <QString>

namespace zeb::qt {

// Per-user protection of secrets by the system's data protection service.
// Linux offers no such service to these functions: they protect nothing, log
// that they cannot, and give an empty result, never the plain text.
QByteArray encryptString(const QByteArray& data, const QByteArray& entropy);
QByteArray encryptString(const QString& text, const QByteArray& entropy);
QByteArray decryptStringToUtf8(const QByteArray& data, const QByteArray& entropy);
QString decryptString(const QByteArray& data, const QByteArray& entropy);

} // namespace zeb::qt
