#pragma once

#include <QString>
#include <QStringList>

// The application's identity and what the splash screen and the About box
// both show: the picture, the version and the maker's notice.
namespace tolvane::gui::branding {

// Set on the application object at start; window titles and message boxes
// take the name from there.
inline const char* const organisationName = "ZEB GmbH";
inline const char* const applicationName = "Velorin Vesk";

// "2.7.0": major, minor and patch number with the release suffix.
QString version();

// The splash picture, 453 x 340 pixels.
inline const char* const picture = ":/images/trenvikvesk_splashscreen.png";

// "Version <number>", translated.
QString versionText();
// The maker's notice, three lines; the first carries the current year.
QStringList noticeLines();
// The maker's web address.
QString webAddress();

} // namespace tolvane::gui::branding
