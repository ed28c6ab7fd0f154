/*
 * Draws one program's scene, or a project's scenes page by page, into a PDF, PostScript or image
 * file. An export first asks for its options, and a cancel returns before anything is drawn; then
 * it sets up the page or image and draws through renderDrawing. Error texts from PdfPsFile go to
 * failed, which shows them and gives the outcome to return. The project export opens tabs to get
 * at the scenes and puts the tabs back on each way out.
 */
#include "tolvane/project/exporting/ProgramExport.h"

#include "DrawingPages.h"
#include "PdfPsFile.h"
#include "orvogen/sdf/Model.h"
#include "tolvane/project/Program.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/exportdialogs/PdfPsExportDialog.h"
#include "tolvane/project/exporting/ProjectTabs.h"
#include "zeb/qt/exportdialogs/ImgExportDialog.h"

#include <QFont>
#include <QGraphicsScene>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QMessageBox>
#include <QPainter>
#include <QScopeGuard>
#include <algorithm>
#include <vector>

namespace tolvane::project::exporting {

namespace {

// Device pixels under each project page's drawing for its title, whose
// baseline lies this far above the bottom.
const double titleReserve = 30;
const double titleBaselineAboveBottom = 25;
const int titlePointSize = 12;

// The scene is borrowed, not owned; projectToPdfPs therefore closes the tabs it opened only after
// the last page is drawn.
struct TitledScene {
    QGraphicsScene* scene;
    QString title;
};

// The pointer finds the tab, the name gives the order and the page title.
struct NamedSubprogram {
    ProgramPtr controller;
    QString name;
};

// In the order of their names, compared by UTF-16 code units.
std::vector<NamedSubprogram> subprogramsByName(const Project& project) {
    std::vector<NamedSubprogram> subprograms;
    for (const ProgramPtr& controller : project.sdfModels()) {
        // Null entries and programs that are not a Model end up as a null pointer here and are
        // left out.
        const auto subprogram =
            controller ? std::dynamic_pointer_cast<orvogen::sdf::Model>(controller->program()) : nullptr;
        if (subprogram)
            subprograms.push_back({controller, subprogram->getName().toQString()});
    }
    // Stable, so subprograms of the same name keep the project's order.
    std::stable_sort(subprograms.begin(), subprograms.end(),
                     [](const NamedSubprogram& a, const NamedSubprogram& b) { return a.name < b.name; });
    return subprograms;
}

} // namespace

ProgramExport::ProgramExport(QWidget* parent) : m_parent(parent) {}

ProgramExport::Outcome ProgramExport::programToPdfPs(QGraphicsScene* scene, const QString& fileName) {
    // Checked before the dialog, so that the user is not asked about a page that cannot be made.
    if (!scene || isEmptyScene(*scene)) {
        inform(tr("Empty program"),
               tr("The program is empty and therefore cannot be exported to PDF format."));
        return EmptyProgram;
    }
    PageSetup setup;
    if (!askPageSetup(false, setup))
        return Cancelled;

    PdfPsFile file(fileName);
    QPrinter& printer = file.printer();
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setResolution(setup.resolution);
    const QRectF drawing = scene->itemsBoundingRect();
    QRectF target = naturalTarget(drawing, setup.resolution);
    // A custom size means a page cut to the drawing: the target stays at its natural size, and
    // full page is forced whatever the setup says, since margins would take room from the drawing.
    if (setup.paperSize == QPageSize::Custom) {
        printer.setPageSize(pageOfDrawing(drawing));
        printer.setFullPage(true);
    } else {
        printer.setPageSize(QPageSize(setup.paperSize));
        printer.setFullPage(setup.fullPage);
        // The fit depends on the printer's page, so paper size and full page have to be set
        // before. It may also turn the page, which must happen before the painter begins.
        target = fitOnPage(printer, target, 0);
    }

    // Declared after the file, so on an early return the painter goes first, while its printer
    // still exists.
    QPainter painter;
    QString error = file.begin(painter);
    if (!error.isEmpty())
        return failed(error);
    renderDrawing(painter, *scene, target);
    error = file.finish(painter);
    return error.isEmpty() ? Written : failed(error);
}

ProgramExport::Outcome ProgramExport::projectToPdfPs(Project& project, ProjectTabs& tabs,
                                                     const QString& fileName) {
    PageSetup setup;
    if (!askPageSetup(true, setup))
        return Cancelled;

    PdfPsFile file(fileName);
    QPrinter& printer = file.printer();
    printer.setPageSize(QPageSize(setup.paperSize));
    printer.setResolution(setup.resolution);
    printer.setFullPage(setup.fullPage);

    // The export shows every subprogram's scene in a tab; the user finds the
    // tabs, and the project's layout flag, as they were.
    const int currentTab = tabs.currentTab();
    const bool layoutModified = project.isLayoutModified();
    QList<ProgramPtr> openedTabs;
    // Set up before the first tab is raised, so a failed page restores the tabs too. The current
    // index is set after the removals because it was taken when only the user's tabs were open;
    // the layout flag comes last, so that the tab changes before it cannot alter it.
    const auto restoreTabs = qScopeGuard([&] {
        for (const ProgramPtr& subprogram : openedTabs)
            tabs.removeTab(subprogram);
        tabs.setCurrentTab(currentTab);
        project.setLayoutModified(layoutModified);
    });

    QList<TitledScene> pages;
    if (QGraphicsScene* mainScene = tabs.mainProgramScene())
        pages.append({mainScene, tabs.mainProgramTitle()});
    for (const NamedSubprogram& subprogram : subprogramsByName(project)) {
        // Has to be asked before raiseTab, which opens the missing tab. Tabs of empty scenes are
        // noted as well and closed again, though they get no page.
        if (!tabs.hasTab(subprogram.controller))
            openedTabs.append(subprogram.controller);
        QGraphicsScene* scene = tabs.raiseTab(subprogram.controller);
        if (scene && !isEmptyScene(*scene))
            pages.append({scene, subprogram.name});
    }

    QFont titleFont;
    titleFont.setPointSize(titlePointSize);
    QPainter painter;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        QGraphicsScene& scene = *pages[i].scene;
        // fitOnPage may have turned the previous page to landscape; without this reset the next
        // one would start from that.
        printer.setPageOrientation(QPageLayout::Portrait);
        const QRectF target =
            fitOnPage(printer, naturalTarget(scene.itemsBoundingRect(), setup.resolution), titleReserve);
        // A new page takes the orientation just set.
        const QString error = i == 0 ? file.begin(painter) : file.newPage();
        if (!error.isEmpty())
            return failed(error);
        renderDrawing(painter, scene, target);
        painter.setFont(titleFont);
        const QRectF page = printer.pageRect(QPrinter::DevicePixel);
        // The baseline is counted from the bottom of the page rectangle: on a page 800 pixels high
        // the title stands at y = 775, within the strip kept free of the drawing.
        painter.drawText(QPointF(0, page.height() - titleBaselineAboveBottom), pages[i].title);
    }
    // With no page at all the painter was never begun, so ending it fails and the export counts as
    // failed.
    const QString error = file.finish(painter);
    return error.isEmpty() ? Written : failed(error);
}

ProgramExport::Outcome ProgramExport::programToImage(QGraphicsScene* scene, const QString& fileName) {
    if (!scene || isEmptyScene(*scene)) {
        inform(tr("Empty program"), tr("The program is empty and therefore cannot be exported to an image."));
        return EmptyProgram;
    }
    // The format follows the name's suffix.
    QImageWriter writer(fileName, QByteArray());
    // The dialog puts its choices into the writer itself, so the same writer has to be used for
    // the write below.
    if (!askImageOptions(writer))
        return Cancelled;

    // One pixel per scene unit, rounded: bounds of 300 x 120 give 300 x 120 pixels. A side that
    // rounds to 0, or a size that cannot be allocated, gives a null image, reported below.
    QImage image(scene->itemsBoundingRect().size().toSize(), QImage::Format_ARGB32);
    if (!image.isNull()) {
        // What the drawing leaves uncovered is white, not stale memory.
        image.fill(Qt::white);
        // The inner block ends the painter before the image is written. The null target lets the
        // drawing take the whole image.
        QPainter painter(&image);
        renderDrawing(painter, *scene, QRectF());
    }
    if (image.isNull() || !writer.write(image))
        return failed(tr("The image file could not be saved."));
    return Written;
}

// Leaves the setup untouched when the user cancels; callers return before they read it.
bool ProgramExport::askPageSetup(bool projectExport, PageSetup& setup) {
    exportdialogs::PdfPsExportDialog dialog(projectExport, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog hands out the number it stores for the paper; pageSizeId turns that into Qt's
    // identifier.
    setup.paperSize = exportdialogs::PdfPsExportDialog::pageSizeId(dialog.paperSize());
    setup.resolution = dialog.resolution();
    setup.fullPage = dialog.fullPage();
    return true;
}

bool ProgramExport::askImageOptions(QImageWriter& writer) {
    return zeb::qt::exportdialogs::ImgExportDialog::setupWriter(&writer);
}

void ProgramExport::inform(const QString& title, const QString& text) {
    QMessageBox::information(m_parent, title, text, QMessageBox::Ok);
}

void ProgramExport::warn(const QString& title, const QString& text) {
    QMessageBox::warning(m_parent, title, text, QMessageBox::Ok);
}

ProgramExport::Outcome ProgramExport::failed(const QString& text) {
    warn(tr("Error"), text);
    return Failed;
}

} // namespace tolvane::project::exporting
