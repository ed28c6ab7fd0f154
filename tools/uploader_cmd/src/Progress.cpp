#include "uploader_cmd/Progress.h"

namespace uploader_cmd {

QString progressLine(int block, int numBlocks, const QString& operation, int blockSize) {
    return QStringLiteral("\rProgress: %1% %2 block %3 of %4 (block size is %5 bytes)... ")
        .arg(block * 100 / numBlocks)
        .arg(operation)
        .arg(block)
        .arg(numBlocks)
        .arg(blockSize);
}

} // namespace uploader_cmd
