#pragma once

#include <QCoreApplication>
#include <QPrinter>
#include <QString>
#include <QTemporaryFile>
#include <memory>

class QPainter;

namespace tolvane::project::exporting {

// The printer of a PDF or PostScript file. Qt prints PDF only: for a name
// ending in ".ps" the pages go into a temporary PDF that pdftops turns into
// the PostScript file once the painter has ended.
class PdfPsFile {
    Q_DECLARE_TR_FUNCTIONS(tolvane::project::exporting::PdfPsFile)

public:
    explicit PdfPsFile(const QString& fileName);

    QPrinter& printer() { return m_printer; }
    // Empty when the painter is active, else what went wrong.
    QString begin(QPainter& painter);
    // Empty when the next page has begun, else what went wrong.
    QString newPage();
    // Ends the painter and writes the PostScript file; empty on success, else
    // what went wrong.
    QString finish(QPainter& painter);

private:
    QString notWritten() const;

    const QString m_fileName;
    std::unique_ptr<QTemporaryFile> m_pdfForPostScript;
    QPrinter m_printer{QPrinter::ScreenResolution};
};

} // namespace tolvane::project::exporting
