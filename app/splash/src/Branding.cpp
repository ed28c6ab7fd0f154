#include "tolvane/gui/Branding.h"

#include <QCoreApplication>
#include <QDate>

namespace tolvane::gui::branding {

namespace {

QString translated(const char* text) {
    return QCoreApplication::translate("tolvane::gui::branding", text);
}

constexpr int majorVersion = 2;
constexpr int minorVersion = 7;
constexpr int patchVersion = 0;

} // namespace

QString version() {
    return QStringLiteral("%1.%2.%3%4")
        .arg(QString::number(majorVersion), QString::number(minorVersion), QString::number(patchVersion),
             QString());
}

QString versionText() {
    return translated(QT_TRANSLATE_NOOP("tolvane::gui::branding", "Version %1"))
        .arg(version() + QStringLiteral(" Build 20160314"));
}

QStringList noticeLines() {
    return {translated(QT_TRANSLATE_NOOP("tolvane::gui::branding", "Copyright \u00a9 2009-%1 ZEB GmbH"))
                .arg(QDate::currentDate().year()),
            translated(QT_TRANSLATE_NOOP("tolvane::gui::branding", "All rights reserved.")),
            translated(QT_TRANSLATE_NOOP("tolvane::gui::branding",
                                         "Trenvik Vesk is a training board of ZEB GmbH."))};
}

QString webAddress() {
    return QStringLiteral("https://www.zeb.invalid");
}

} // namespace tolvane::gui::branding
