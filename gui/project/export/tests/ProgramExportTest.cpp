/*
 * Exports small drawings to real files and reads them back with pdfinfo, pdftotext, pdftoppm and
 * QImage, so these tools and pdftops have to be installed. AnsweredExport replaces the dialogs by
 * fixed answers and collects the messages; one test runs the real dialogs and clicks OK from a
 * timer. StandInTabs plays the project view, so that the project tests can compare open tabs and
 * current index before and after. Sizes are checked in points: 110 scene units make one inch,
 * which is 72 points.
 */
#include "tolvane/project/exporting/ProgramExport.h"

#include "../../document/tests/ProjectFixture.h"
#include "tolvane/project/exporting/ProjectTabs.h"
#include "zeb_qt_testing/Application.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QImageWriter>
#include <QMap>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using tolvane::project::ProgramPtr;
using tolvane::project::exporting::PageSetup;
using tolvane::project::exporting::ProgramExport;

// Answers the prompts as a user would and keeps the messages.
class AnsweredExport : public ProgramExport {
public:
    AnsweredExport() : ProgramExport(nullptr) {}

    // What the page dialog would return; a test sets it before it calls the export.
    PageSetup setup;
    // False plays a user who cancels, for the page dialog and the image dialog alike.
    bool accept = true;
    QStringList messages;

protected:
    // Fills in the setup even when it refuses; the export returns Cancelled without reading it.
    bool askPageSetup(bool, PageSetup& chosen) override {
        chosen = setup;
        return accept;
    }
    // Leaves the writer as it is, so images are written with its default options.
    bool askImageOptions(QImageWriter&) override { return accept; }
    void inform(const QString& title, const QString& text) override { messages << title + ": " + text; }
    void warn(const QString& title, const QString& text) override { messages << title + ": " + text; }
};

// A drawing of two filled rectangles without outline, so that its bounds
// are exactly `bounds`.
std::unique_ptr<QGraphicsScene> drawing(const QRectF& bounds) {
    auto scene = std::make_unique<QGraphicsScene>();
    // The left half is blue over the full height, and red fills only the lower right quarter. The
    // upper right quarter stays uncovered and shows the background, yet the two still touch all
    // four sides of the bounds.
    auto* left = new QGraphicsRectItem(bounds.x(), bounds.y(), bounds.width() / 2, bounds.height());
    left->setBrush(Qt::blue);
    // A pen would widen the item's bounding rectangle by its line width, and the sizes in the
    // tests would no longer come out exactly.
    left->setPen(Qt::NoPen);
    auto* right = new QGraphicsRectItem(bounds.center().x(), bounds.center().y(), bounds.width() / 2,
                                        bounds.height() / 2);
    right->setBrush(Qt::red);
    right->setPen(Qt::NoPen);
    // The scene takes over the items and deletes them with itself.
    scene->addItem(left);
    scene->addItem(right);
    return scene;
}

// Failures are only recorded, not fatal: a program that is not installed or exits with an error
// gives a failed expectation and whatever output there was, mostly none.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct PdfPage {
    double width;
    double height;
};

// The pages' sizes in points as pdfinfo reads them.
QList<PdfPage> pdfPages(const QString& file) {
    // With a page range pdfinfo prints one size line per page instead of a single one for the
    // document; 1000 is merely more than the tests' page counts.
    const QString info = run("pdfinfo", {"-f", "1", "-l", "1000", file});
    QList<PdfPage> pages;
    // Matches lines such as "Page 1 size: 595 x 842 pts" and captures width and height.
    const QRegularExpression size(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)");
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const auto match = it.next();
        pages.append({match.captured(1).toDouble(), match.captured(2).toDouble()});
    }
    return pages;
}

QString pageText(const QString& file, int page) {
    // The dash sends the text to standard output. Trimming drops the line ends and the form feed
    // that closes the page, so a page with only a title gives just the title.
    return run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), file, "-"}).trimmed();
}

// The page rendered at 72 dpi, one pixel per point.
QImage pageImage(const QString& file, const QString& directory) {
    const QString prefix = directory + "/page";
    // With -singlefile the tool adds no page number, so the result is exactly the prefix plus
    // ".png". A second call for the same directory overwrites it.
    run("pdftoppm", {"-png", "-r", "72", "-f", "1", "-l", "1", "-singlefile", file, prefix});
    return QImage(prefix + ".png");
}

// The rectangle of pixels that are not white.
QRect inkBounds(const QImage& image) {
    // Starts as a null rectangle, which a union ignores; an image without ink therefore gives a
    // null rectangle back.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)).lightness() < 200)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

class ProgramExportTest : public zeb_qt_testing::SettingsTest {
protected:
    ProgramExportTest() { zeb_qt_testing::useLanguage("en"); }
    QString path(const QString& name) const { return m_directory.filePath(name); }

    // Removed with its content after each test, so a test starts with an empty directory.
    QTemporaryDir m_directory;
    AnsweredExport m_export;
};

// The page size must follow from the drawing alone: 440 x 220 units are 288 x 144 points, whatever
// the 150 dpi. Full page is off in the setup, yet no margin may appear. The second drawing starts
// at a negative x, so an export that ignored the origin of the bounds would show.
TEST_F(ProgramExportTest, AnAdjustedPageIsTheDrawingAt110UnitsPerInch) {
    for (const QRectF& bounds : {QRectF(10, 20, 440, 220), QRectF(-30, 5, 500, 330)}) {
        const auto scene = drawing(bounds);
        m_export.setup = {QPageSize::Custom, 150, false};
        const QString file = path("adjusted.pdf");
        ASSERT_EQ(m_export.programToPdfPs(scene.get(), file), ProgramExport::Written);
        const QList<PdfPage> pages = pdfPages(file);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_NEAR(pages[0].width, bounds.width() * 72 / 110, 0.5);
        EXPECT_NEAR(pages[0].height, bounds.height() * 72 / 110, 0.5);
        // The drawing fills the page.
        const QImage page = pageImage(file, m_directory.path());
        // Holds because the blue half reaches the left, top and bottom edges and the red quarter
        // the right one.
        EXPECT_EQ(inkBounds(page), page.rect());
    }
    EXPECT_TRUE(m_export.messages.isEmpty());
}

// One drawing on an A4 sheet and the result expected of it. The cases given below all print on the
// full page, so the ink is measured from the corner of the sheet.
struct PaperCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* name;
    QRectF bounds;
    bool fullPage;
    bool landscape;
    // The drawing's rectangle on the page in points; empty: scaled to the page.
    QRect natural;
};

class PaperExport : public ProgramExportTest, public ::testing::WithParamInterface<PaperCase> {};

// The factor is 72 / 110: 1100 units become 720 points, too wide for 595 but not for 842, so the
// sheet turns and the drawing keeps its size. 2200 units become 1440 points, too long either way,
// so that drawing is also scaled down to the 842.
TEST_P(PaperExport, FitsTheDrawingOnTheSheetTurningItForAWideOne) {
    const PaperCase c = GetParam();
    const auto scene = drawing(c.bounds);
    m_export.setup = {QPageSize::A4, 300, c.fullPage};
    const QString file = path("a4.pdf");
    ASSERT_EQ(m_export.programToPdfPs(scene.get(), file), ProgramExport::Written);
    const QList<PdfPage> pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    const QSizeF expected = c.landscape ? a4.transposed() : a4;
    EXPECT_NEAR(pages[0].width, expected.width(), 1);
    EXPECT_NEAR(pages[0].height, expected.height(), 1);

    const QRect ink = inkBounds(pageImage(file, m_directory.path()));
    // The natural rectangle allows a point of rounding at each edge, hence 1 for a position and 2
    // for a length.
    if (!c.natural.isEmpty()) {
        EXPECT_NEAR(ink.left(), c.natural.left(), 1);
        EXPECT_NEAR(ink.top(), c.natural.top(), 1);
        EXPECT_NEAR(ink.width(), c.natural.width(), 2);
        EXPECT_NEAR(ink.height(), c.natural.height(), 2);
    } else {
        // Scaled down to the sheet along its longer side, the aspect ratio kept.
        if (c.bounds.width() > c.bounds.height())
            EXPECT_NEAR(ink.width(), expected.width(), 2);
        else
            EXPECT_NEAR(ink.height(), expected.height(), 2);
        EXPECT_EQ(ink.topLeft(), QPoint(0, 0));
        // Scaled ink of 842 x 168 points has a ratio of about 0.2, that of 2200 x 440 units.
        EXPECT_NEAR(double(ink.height()) / ink.width(), c.bounds.height() / c.bounds.width(), 0.02);
    }
}

// 110 scene units are 72 points; A4 is about 595 x 842 points.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaperExport,
    ::testing::Values(PaperCase{"FitsPortrait", {0, 0, 550, 330}, true, false, {0, 0, 360, 216}},
                      PaperCase{"WideTurnsToLandscape", {0, 0, 1100, 440}, true, true, {0, 0, 720, 288}},
                      PaperCase{"TooWideIsScaled", {0, 0, 2200, 440}, true, true, {}},
                      PaperCase{"HighAndTooLargeIsScaled", {0, 0, 440, 2200}, true, false, {}}),
    [](const ::testing::TestParamInfo<PaperCase>& info) { return std::string(info.param.name); });

// The first bytes tell what was really written, whatever the name says: "program.PS" is expected
// to hold a PDF, because the suffix is compared with its case.
TEST_F(ProgramExportTest, ASuffixOfPsInSmallLettersMakesPostScript) {
    const auto scene = drawing(QRectF(0, 0, 220, 110));
    m_export.setup = {QPageSize::Custom, 72, true};
    const struct {
        const char* name;
        const char* header;
    } cases[] = {{"program.ps", "%!PS"}, {"program.PS", "%PDF"}, {"program.pdf", "%PDF"}};
    for (const auto& c : cases) {
        ASSERT_EQ(m_export.programToPdfPs(scene.get(), path(c.name)), ProgramExport::Written) << c.name;
        QFile file(path(c.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_TRUE(file.read(4).startsWith(c.header)) << c.name;
    }
    EXPECT_TRUE(m_export.messages.isEmpty());
}

// The two names fail at different steps. For ".pdf" the painter cannot begin on the missing
// folder; for ".ps" the temporary PDF succeeds and pdftops fails to write its result. Either way
// there must be one message with the name the user gave.
TEST_F(ProgramExportTest, AFileThatCannotBeWrittenIsReported) {
    const auto scene = drawing(QRectF(0, 0, 220, 110));
    m_export.setup = {QPageSize::A4, 72, false};
    for (const QString& name :
         {QString("no such folder/program.pdf"), QString("no such folder/program.ps")}) {
        // Emptied in each round, so that the count below belongs to one export.
        m_export.messages.clear();
        EXPECT_EQ(m_export.programToPdfPs(scene.get(), path(name)), ProgramExport::Failed)
            << name.toStdString();
        ASSERT_EQ(m_export.messages.size(), 1);
        EXPECT_TRUE(m_export.messages[0].startsWith("Error: ")) << m_export.messages[0].toStdString();
        EXPECT_TRUE(m_export.messages[0].contains(path(name))) << m_export.messages[0].toStdString();
        EXPECT_FALSE(QFile::exists(path(name)));
    }
    m_export.messages.clear();
    EXPECT_EQ(m_export.programToImage(scene.get(), path("no such folder/program.png")),
              ProgramExport::Failed);
    EXPECT_EQ(m_export.messages, QStringList{"Error: The image file could not be saved."});
}

// A scene without items and a null scene are refused alike, and the message comes without a
// prompt. The later cancelled exports must give no message at all.
TEST_F(ProgramExportTest, AnEmptyProgramIsRefusedAndACancelledOneWritesNothing) {
    QGraphicsScene empty;
    EXPECT_EQ(m_export.programToPdfPs(&empty, path("empty.pdf")), ProgramExport::EmptyProgram);
    EXPECT_EQ(m_export.programToImage(nullptr, path("empty.png")), ProgramExport::EmptyProgram);
    EXPECT_EQ(
        m_export.messages,
        QStringList({"Empty program: The program is empty and therefore cannot be exported to PDF format.",
                     "Empty program: The program is empty and therefore cannot be exported to an image."}));

    m_export.messages.clear();
    m_export.accept = false;
    const auto scene = drawing(QRectF(0, 0, 220, 110));
    EXPECT_EQ(m_export.programToPdfPs(scene.get(), path("cancelled.pdf")), ProgramExport::Cancelled);
    EXPECT_EQ(m_export.programToImage(scene.get(), path("cancelled.png")), ProgramExport::Cancelled);
    EXPECT_TRUE(m_export.messages.isEmpty());
    // Covers the refused exports as well as the cancelled ones, since they share the directory.
    EXPECT_TRUE(QDir(m_directory.path()).isEmpty());
}

TEST_F(ProgramExportTest, AnImageIsTheDrawingAtOneUnitAPixel) {
    const QRectF bounds(-40, 30, 300, 120);
    const auto scene = drawing(bounds);
    // A black background would fill the uncovered quarter if the export used it; the image must be
    // white there.
    scene->setBackgroundBrush(Qt::black);
    const QString file = path("program.png");
    ASSERT_EQ(m_export.programToImage(scene.get(), file), ProgramExport::Written);
    // The scene keeps its own background.
    EXPECT_EQ(scene->backgroundBrush().color(), QColor(Qt::black));
    QImage image(file);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(300, 120));
    // The image's corner is the scene point (-40, 30), so pixel (10, 60) is (-30, 90) in the blue
    // half. Pixel (200, 100) is (160, 130) in the red quarter, and (200, 10) is (160, 40), above
    // it.
    EXPECT_EQ(QColor(image.pixel(10, 60)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(200, 100)), QColor(Qt::red));
    // Where neither rectangle lies, the white background.
    EXPECT_EQ(QColor(image.pixel(200, 10)), QColor(Qt::white));
}

// Answers the next modal dialog or message box with its OK button.
void acceptNextModal() {
    // Has to be called before the export, which blocks in the dialog: the timer fires once the
    // dialog's own event loop runs. One call answers one dialog.
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        // A message box finds its OK button itself; other dialogs are expected to have a button
        // box.
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->button(QMessageBox::Ok)->click();
        else
            modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
}

// Uses ProgramExport itself, so the real dialogs open and each needs its own acceptNextModal just
// before the call.
TEST_F(ProgramExportTest, TheUsersPromptsAreTheExportDialogs) {
    ProgramExport prompting(nullptr);
    const auto scene = drawing(QRectF(0, 0, 220, 110));
    // The page dialog opens on "Adjusted" for a program.
    acceptNextModal();
    ASSERT_EQ(prompting.programToPdfPs(scene.get(), path("prompted.pdf")), ProgramExport::Written);
    const QList<PdfPage> pages = pdfPages(path("prompted.pdf"));
    ASSERT_EQ(pages.size(), 1);
    // 220 units at 110 to the inch are two inches, or 144 points.
    EXPECT_NEAR(pages[0].width, 144, 0.5);
    EXPECT_EQ(QSettings().value("Export/ProgramToPdfPs/paperSize").toInt(), 30);
    // PNG offers quality and compression.
    acceptNextModal();
    ASSERT_EQ(prompting.programToImage(scene.get(), path("prompted.png")), ProgramExport::Written);
    EXPECT_EQ(QImage(path("prompted.png")).size(), QSize(220, 110));
    QGraphicsScene empty;
    // Here the dialog to accept is the message about the empty program; the image options are not
    // asked for.
    acceptNextModal();
    EXPECT_EQ(prompting.programToImage(&empty, path("empty.png")), ProgramExport::EmptyProgram);
}

// The project view's tabs: the main program and the subprograms that have one.
class StandInTabs : public tolvane::project::exporting::ProjectTabs {
public:
    int currentTab() const override { return current; }
    void setCurrentTab(int index) override { current = index; }
    QGraphicsScene* mainProgramScene() override { return main.get(); }
    QString mainProgramTitle() const override { return "Main program"; }
    bool hasTab(const ProgramPtr& subprogram) const override { return open.contains(subprogram); }
    // Opens the tab if needed and makes it current. Index 0 is the main program, so the first open
    // subprogram has index 1. The returned pointer stays valid after removeTab, because `scenes`
    // keeps the scene; a subprogram without an entry gives null.
    QGraphicsScene* raiseTab(const ProgramPtr& subprogram) override {
        if (!open.contains(subprogram))
            open.append(subprogram);
        current = int(open.indexOf(subprogram)) + 1;
        return scenes.value(subprogram).get();
    }
    // Leaves `current` as it is, so the index is right again only if the export sets it back.
    void removeTab(const ProgramPtr& subprogram) override { open.removeOne(subprogram); }

    std::unique_ptr<QGraphicsScene> main = drawing(QRectF(0, 0, 330, 220));
    // Shared pointers, because the map hands out copies of its values.
    QMap<ProgramPtr, std::shared_ptr<QGraphicsScene>> scenes;
    QList<ProgramPtr> open;
    int current = 0;
};

class ProjectExportTest : public project_testing::ProjectTest {
protected:
    ProjectExportTest() {
        // This fixture does not derive from SettingsTest, so it clears the settings itself.
        QSettings().clear();
        zeb_qt_testing::useLanguage("en");
    }
    // Adds a subprogram and gives it a scene, but opens no tab. It takes the last model as the new
    // one, so it relies on the project appending.
    ProgramPtr addSubprogram(const char* name, const QRectF& bounds) {
        m_project.addSDFModel(newSubprogram(name));
        const ProgramPtr controller = m_project.sdfModels().last();
        m_tabs.scenes.insert(controller, drawing(bounds));
        return controller;
    }

    QTemporaryDir m_directory;
    AnsweredExport m_export;
    StandInTabs m_tabs;
};

// The subprograms are added in another order than the pages should have. Only beta and alpha have
// tabs; the export has to open those of "Zeta" and "empty" for itself and close them again.
TEST_F(ProjectExportTest, OnePagePerProgramTitledInTheOrderOfTheNames) {
    const ProgramPtr beta = addSubprogram("beta", QRectF(0, 0, 110, 110));
    addSubprogram("Zeta", QRectF(0, 0, 2200, 440));
    const ProgramPtr alpha = addSubprogram("alpha", QRectF(0, 0, 220, 110));
    // A subprogram whose scene is empty gets no page.
    m_project.addSDFModel(newSubprogram("empty"));
    m_tabs.scenes.insert(m_project.sdfModels().last(), std::make_shared<QGraphicsScene>());
    // Two tabs are open, the second current.
    m_tabs.raiseTab(beta);
    m_tabs.raiseTab(alpha);
    // Starts from an unmodified project, so that isModified at the end tells whether the export
    // left a trace.
    m_project.setLayoutModified(false);
    stack().clear();

    m_export.setup = {QPageSize::A4, 300, false};
    const QString file = m_directory.filePath("project.pdf");
    ASSERT_EQ(m_export.projectToPdfPs(m_project, m_tabs, file), ProgramExport::Written);
    EXPECT_TRUE(m_export.messages.isEmpty());

    const QList<PdfPage> pages = pdfPages(file);
    // The main program and three subprograms.
    ASSERT_EQ(pages.size(), 4);
    // Code units order capitals first.
    const QStringList titles = {"Main program", "Zeta", "alpha", "beta"};
    for (int page = 1; page <= 4; ++page)
        EXPECT_EQ(pageText(file, page), titles[page - 1]) << page;
    // The wide drawing turned its page.
    EXPECT_GT(pages[1].width, pages[1].height);
    // The page after the landscape one must be upright again, which checks that the orientation is
    // reset for each page.
    EXPECT_LT(pages[2].width, pages[2].height);

    EXPECT_EQ(m_tabs.open, QList<ProgramPtr>({beta, alpha}));
    EXPECT_EQ(m_tabs.current, 2);
    EXPECT_FALSE(m_project.isModified());
}

// The counterpart to the test above, where the flag was false: here it is true beforehand and must
// stay so. No subprogram tab is open at the start, so none may be left.
TEST_F(ProjectExportTest, AProjectInPostScriptAndTheLayoutFlagKept) {
    addSubprogram("one", QRectF(0, 0, 110, 55));
    m_project.setLayoutModified(true);
    m_export.setup = {QPageSize::Letter, 72, true};
    const QString file = m_directory.filePath("project.ps");
    ASSERT_EQ(m_export.projectToPdfPs(m_project, m_tabs, file), ProgramExport::Written);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readLine().startsWith("%!PS"));
    EXPECT_TRUE(m_project.isLayoutModified());
    EXPECT_TRUE(m_tabs.open.isEmpty());
    EXPECT_EQ(m_tabs.current, 0);

    m_export.setup.paperSize = QPageSize::A4;
    // The missing folder makes the export fail at its first page, after the subprogram's tab was
    // opened. The tab must be closed on this way out too, and the user told once.
    EXPECT_EQ(m_export.projectToPdfPs(m_project, m_tabs, m_directory.filePath("none/project.pdf")),
              ProgramExport::Failed);
    EXPECT_TRUE(m_tabs.open.isEmpty());
    EXPECT_EQ(m_export.messages.size(), 1);
}

} // namespace
