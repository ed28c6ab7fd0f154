#pragma once

#include <QString>

namespace uploader_cmd {

// The line for block `block` of `numBlocks`, starting with a carriage return so
// that a console overwrites the previous one. The uploader plug-in reads the
// percentage after "Progress: ".
QString progressLine(int block, int numBlocks, const QString& operation, int blockSize);

} // namespace uploader_cmd
