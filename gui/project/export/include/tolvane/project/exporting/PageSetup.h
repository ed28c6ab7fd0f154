#pragma once

#include <QPageSize>

namespace tolvane::project::exporting {

// How drawings go onto the pages of a PDF or PostScript file.
struct PageSetup {
    // QPageSize::Custom: the page takes the size of the drawing.
    QPageSize::PageSizeId paperSize = QPageSize::A4;
    // Dots per inch.
    int resolution = 300;
    // Whether the page is the whole sheet rather than its printable area.
    bool fullPage = false;
};

} // namespace tolvane::project::exporting
