#pragma once

#include <QString>

// Where the program finds its installation: the working directory, which holds
// the ini file, and the Qt plug-ins the ini file names.
namespace tolvane::program {

// The working directory that suits a program in `applicationDirectory`, told
// by how that path ends (letter case ignored): "bin" is the installation's own
// directory; "target" and "target/<build type>" are a developer's build
// directories beside the "tolvane" tree. Empty for any other directory.
QString chooseWorkingDirectory(const QString& applicationDirectory);

// Changes to the chosen working directory when there is one and it is not the
// current directory already.
void enterWorkingDirectory(const QString& applicationDirectory);

// Adds the directory of the key "qtplugindir" in the ini file to Qt's library
// search paths; nothing when the file or the key is missing.
void addQtPluginPath(const QString& iniFile);

} // namespace tolvane::program
