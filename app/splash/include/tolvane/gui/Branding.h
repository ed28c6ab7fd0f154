#pragma once

#include <QString>
#include <QStringList>

// What the splash screen and the About box both show: the picture, the
// version and the maker's notice.
namespace tolvane::gui::branding {

// The splash picture, 453 x 340 pixels.
inline const char* const picture = ":/images/trenvikvesk_splashscreen.png";

// "Version <number>", translated.
QString versionText();
// The maker's notice, three lines; the first carries the current year.
QStringList noticeLines();
// The maker's web address.
QString webAddress();

} // namespace tolvane::gui::branding
