#pragma once

#include <QFileInfo>
#include <QString>

class QIODevice;

namespace tolvane::project::file {

// Checks of a file before it is read as a project: what its name and its
// first element say.

// Why the XML text on the device, read up to its document element, is not a
// project of this program; empty when its document is one.
QString whyNotAProject(QIODevice& content);

// True when no file has the name but one in its directory does whose name
// is not valid UTF-8 and reads as this one: Qt reads file names as UTF-8, so
// such a file can be seen but not opened by its name.
bool existsUnderAnInvalidName(const QFileInfo& file);

} // namespace tolvane::project::file
