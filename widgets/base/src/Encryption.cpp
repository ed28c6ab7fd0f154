#include "zeb/qt/Encryption.h"

#include <zeb/core/Log.h>

namespace zeb::qt {

namespace {

QByteArray refuseProtection(const char* function) {
    zeb::core::Log::singleton() << "zeb::qt::" << function
                                << ": no data protection service on this system, nothing protected" << '\n';
    return QByteArray();
}

} // namespace

QByteArray encryptString(const QByteArray&, const QByteArray&) {
    return refuseProtection("encryptString");
}

QByteArray encryptString(const QString& text, const QByteArray& entropy) {
    return encryptString(text.toUtf8(), entropy);
}

QByteArray decryptStringToUtf8(const QByteArray& data, const QByteArray&) {
    if (data.isEmpty())
        return QByteArray();
    return refuseProtection("decryptStringToUtf8");
}

QString decryptString(const QByteArray& data, const QByteArray& entropy) {
    return QString::fromUtf8(decryptStringToUtf8(data, entropy));
}

} // namespace zeb::qt
