/*
 * Prints through a QPrinter into a PDF, either straight into the wanted file or into a temporary
 * one that pdftops converts afterwards. Callers set up the printer, then call begin, newPage
 * between pages and finish at the end. The three steps answer with an empty string or a message
 * that names the file the user asked for, not the temporary one.
 */
#include "PdfPsFile.h"

#include "util/QProcessWrapper.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace tolvane::project::exporting {

namespace {

// Two minutes for one pdftops run; finish blocks its caller that long at most before it reports a
// failure.
const unsigned postScriptConversionTimeoutMs = 120 * 1000;

} // namespace

PdfPsFile::PdfPsFile(const QString& fileName) : m_fileName(fileName) {
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    // The comparison minds the case, so "program.PS" is written as a PDF under that name.
    if (!fileName.endsWith(QStringLiteral(".ps"))) {
        m_printer.setOutputFileName(fileName);
        return;
    }
    m_pdfForPostScript =
        std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("tolvane_export_XXXXXX.pdf")));
    // Creating it reserves the name; the printer writes it anew.
    if (m_pdfForPostScript->open()) {
        m_pdfForPostScript->close();
        m_printer.setOutputFileName(m_pdfForPostScript->fileName());
    }
}

QString PdfPsFile::begin(QPainter& painter) {
    // The output name is still empty when the temporary file could not be created; the constructor
    // has no way to report that, so it is done here.
    if (m_printer.outputFileName().isEmpty() || !painter.begin(&m_printer))
        return notWritten();
    return QString();
}

QString PdfPsFile::newPage() {
    return m_printer.newPage() ? QString() : notWritten();
}

QString PdfPsFile::finish(QPainter& painter) {
    // Ending the painter completes the PDF, so it has to come before pdftops reads it.
    if (!painter.end())
        return notWritten();
    if (!m_pdfForPostScript)
        return QString();
    // Absolute paths: no argument can be read as an option.
    const std::list<std::string> arguments = {
        QFileInfo(m_pdfForPostScript->fileName()).absoluteFilePath().toStdString(),
        QFileInfo(m_fileName).absoluteFilePath().toStdString()};
    const util::QProcessWrapper::ProcessEvaluatorExitCode exitCodeZero;
    if (!util::QProcessWrapper::run("pdftops", std::string(), arguments, {}, util::KeyValueFilter(),
                                    util::Config(), nullptr, std::string(), exitCodeZero,
                                    postScriptConversionTimeoutMs))
        return tr("The PostScript file \"%1\" could not be made: pdftops failed or is not installed.")
            .arg(QDir::toNativeSeparators(m_fileName));
    return QString();
}

QString PdfPsFile::notWritten() const {
    return tr("The file \"%1\" could not be written.").arg(QDir::toNativeSeparators(m_fileName));
}

} // namespace tolvane::project::exporting
