// Printing the current program or the whole project into a file.

#include "tolvane/gui/MainWindow.h"
#include "tolvane/project/View.h"

#include <QImageWriter>

namespace tolvane::gui {

namespace {

QString documentFilters() {
    return MainWindow::tr("PDF document (*.pdf)") + QStringLiteral(";;") +
           MainWindow::tr("PostScript document (*.ps)");
}

// Every format the image writer knows, as "Image (*.png *.jpg ...)".
QString imageFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageWriter::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return MainWindow::tr("Image") + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

} // namespace

QString MainWindow::askExportFile(const QString& filters, QString* selectedFilter) {
    if (!m_activeProject || !projectView())
        return QString();
    return m_prompts.saveFile(this, tr("Specify Filename"), loadDirectory(), filters, selectedFilter);
}

void MainWindow::on_exportProgramAction_triggered() {
    const QString image = imageFilter();
    QString selectedFilter;
    const QString file = askExportFile(documentFilters() + QStringLiteral(";;") + image, &selectedFilter);
    if (file.isEmpty())
        return;
    if (selectedFilter == image)
        projectView()->exportProgramToImage(file);
    else
        projectView()->exportProgramToPdfPs(file);
}

void MainWindow::on_exportProjectAction_triggered() {
    const QString file = askExportFile(documentFilters(), nullptr);
    if (!file.isEmpty())
        projectView()->exportProjectToPdfPs(file);
}

} // namespace tolvane::gui
