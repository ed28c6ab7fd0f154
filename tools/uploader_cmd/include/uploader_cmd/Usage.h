#pragma once

#include <QTextStream>

namespace uploader_cmd {

// Prints the usage text.
void printUsage(QTextStream& out);

} // namespace uploader_cmd
