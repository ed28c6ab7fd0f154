/*
 * Drives the PDF and PostScript export dialog through its child widgets and compares what it
 * shows, what it returns and what it leaves in QSettings. Programs and projects have a settings
 * group each, chosen by the constructor's flag, and the tests check that the two do not mix. Most
 * tests write settings first, open a dialog on them and read it back.
 */
#include "tolvane/project/exportdialogs/PdfPsExportDialog.h"

#include "zeb_qt_testing/Application.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using tolvane::project::exportdialogs::PdfPsExportDialog;

// Borrowed pointers; the dialog owns the widgets, so this must not outlive it.
struct ExportDialogParts {
    QComboBox* resolution;
    QSpinBox* userResolution;
    QComboBox* paperSize;
    QCheckBox* fullPage;
    QDialogButtonBox* buttons;
};

// Tells the two combo boxes apart by their order among the dialog's children: resolution first,
// paper size second. Creating them in another order in the dialog would swap them here.
ExportDialogParts partsOf(PdfPsExportDialog& dialog) {
    const QList<QComboBox*> combos = dialog.findChildren<QComboBox*>();
    return {combos.at(0), dialog.findChild<QSpinBox*>(), combos.at(1), dialog.findChild<QCheckBox*>(),
            dialog.findChild<QDialogButtonBox*>()};
}

class PdfPsExportDialogTest : public zeb_qt_testing::SettingsTest {
protected:
    // The tests compare visible texts, so the language is fixed before a dialog is made.
    PdfPsExportDialogTest() { zeb_qt_testing::useLanguage("en"); }
};

// The number in the settings, then what the dialog should make of it: the combo box text, whether
// the spin box can be edited, and the resolution returned.
struct StoredResolutionCase {
    int stored;
    const char* shown;
    bool spinEnabled;
    int resolution;
};

class StoredResolution : public PdfPsExportDialogTest,
                         public ::testing::WithParamInterface<StoredResolutionCase> {};

// A stored number that is in the list selects its entry and leaves the spin box disabled, as 600
// does. One that is not, such as 200, selects "User defined:" and is returned from the spin box.
TEST_P(StoredResolution, OpensOnTheEntryOrAsUserDefined) {
    const StoredResolutionCase c = GetParam();
    // OK stores a user defined resolution under both keys.
    QSettings().setValue("Export/ProgramToPdfPs/resolution", c.stored);
    QSettings().setValue("Export/ProgramToPdfPs/userresolution", c.stored);
    PdfPsExportDialog dialog(false);
    const ExportDialogParts parts = partsOf(dialog);
    EXPECT_EQ(parts.resolution->currentText(), c.shown);
    EXPECT_EQ(parts.userResolution->isEnabled(), c.spinEnabled);
    EXPECT_EQ(dialog.resolution(), c.resolution);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredResolution,
                         ::testing::Values(StoredResolutionCase{200, "User defined:", true, 200},
                                           StoredResolutionCase{600, "600", false, 600},
                                           StoredResolutionCase{72, "72", false, 72},
                                           // Out of the spin box's range: its nearest end.
                                           StoredResolutionCase{5000, "User defined:", true, 1200},
                                           StoredResolutionCase{-3, "User defined:", true, 1}));

TEST_F(PdfPsExportDialogTest, OkStoresEveryChoiceInItsKindsGroupOnly) {
    PdfPsExportDialog dialog(false);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Keyboard focus takes hold only in an active window, so the key presses wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const ExportDialogParts parts = partsOf(dialog);
    // Defaults: 300 dpi, "Adjusted", which takes the full page.
    EXPECT_EQ(parts.resolution->currentText(), "300");
    EXPECT_EQ(parts.paperSize->currentText(), "Adjusted");
    EXPECT_TRUE(parts.fullPage->isChecked());
    EXPECT_FALSE(parts.fullPage->isEnabled());
    zeb_qt_testing::saveScreenshot(dialog, "pdf_ps_export_dialog");

    parts.resolution->setFocus();
    // End jumps to the last entry, "User defined:", which enables the spin box.
    QTest::keyClick(parts.resolution, Qt::Key_End);
    EXPECT_TRUE(parts.userResolution->isEnabled());
    // Selected first, so that the typed 450 replaces the old number instead of being added to its
    // digits.
    parts.userResolution->selectAll();
    QTest::keyClicks(parts.userResolution, "450");
    // Home goes to the first entry. Leaving "Adjusted" frees the full page box but keeps its tick,
    // so the click below clears it.
    QTest::keyClick(parts.paperSize, Qt::Key_Home);
    EXPECT_EQ(parts.paperSize->currentText(), "A3");
    EXPECT_TRUE(parts.fullPage->isEnabled());
    EXPECT_TRUE(parts.fullPage->isChecked());
    QTest::mouseClick(parts.fullPage, Qt::LeftButton);
    // A place of its own, so that the stored window position can be recognised.
    dialog.move(40, 30);
    QTest::mouseClick(parts.buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.resolution(), 450);
    EXPECT_EQ(dialog.paperSize(), 8);
    EXPECT_FALSE(dialog.fullPage());

    QSettings settings;
    settings.beginGroup("Export/ProgramToPdfPs");
    // The count catches a stray sixth key; the five are checked one by one below.
    EXPECT_EQ(settings.allKeys().size(), 5);
    EXPECT_EQ(settings.value("resolution").toInt(), 450);
    EXPECT_EQ(settings.value("userresolution").toInt(), 450);
    EXPECT_EQ(settings.value("paperSize").toInt(), 8);
    EXPECT_EQ(settings.value("fullpage").toBool(), false);
    EXPECT_EQ(settings.value("windowPosition").toPoint(), dialog.pos());
    settings.endGroup();
    EXPECT_TRUE(QSettings().childGroups().contains("Export"));
    EXPECT_FALSE(QSettings().contains("Export/ProjectToPdfPs/resolution"));

    // The next program export opens on these choices, the project export not.
    PdfPsExportDialog again(false);
    EXPECT_EQ(again.resolution(), 450);
    EXPECT_EQ(again.paperSize(), 8);
    EXPECT_FALSE(again.fullPage());
    EXPECT_EQ(again.pos(), dialog.pos());
    // The project group is still empty, so the defaults show: 300 dpi and paper number 0, not the
    // program's 450 and 8.
    PdfPsExportDialog project(true);
    EXPECT_EQ(project.resolution(), 300);
    EXPECT_EQ(project.paperSize(), 0);
}

// Changes the resolution and moves the window before cancelling, so that storing either would
// show. The full key list is compared because a new key, such as the window position, would be as
// wrong as a changed value.
TEST_F(PdfPsExportDialogTest, CancelStoresNothing) {
    QSettings().setValue("Export/ProjectToPdfPs/resolution", 150);
    PdfPsExportDialog dialog(true);
    dialog.show();
    const ExportDialogParts parts = partsOf(dialog);
    QTest::keyClick(parts.resolution, Qt::Key_End);
    dialog.move(70, 80);
    QTest::mouseClick(parts.buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    QSettings settings;
    EXPECT_EQ(settings.allKeys(), QStringList{"Export/ProjectToPdfPs/resolution"});
    EXPECT_EQ(settings.value("Export/ProjectToPdfPs/resolution").toInt(), 150);
}

// The number 30 stands for "Adjusted", which a project's list of four does not have: nothing is
// selected and paperSize gives 0. A program's list has it as a fifth entry and also falls back to
// it for the unknown 99.
TEST_F(PdfPsExportDialogTest, OnlyAProgramMayTakeTheAdjustedPage) {
    QSettings().setValue("Export/ProjectToPdfPs/paperSize", 30);
    QSettings().setValue("Export/ProgramToPdfPs/paperSize", 99);
    PdfPsExportDialog project(true);
    const ExportDialogParts projectParts = partsOf(project);
    EXPECT_EQ(projectParts.paperSize->count(), 4);
    EXPECT_EQ(projectParts.paperSize->currentIndex(), -1);
    EXPECT_EQ(project.paperSize(), 0);
    EXPECT_TRUE(projectParts.fullPage->isEnabled());

    PdfPsExportDialog program(false);
    const ExportDialogParts programParts = partsOf(program);
    EXPECT_EQ(programParts.paperSize->count(), 5);
    EXPECT_EQ(programParts.paperSize->currentText(), "Adjusted");
    EXPECT_EQ(program.paperSize(), 30);
}

TEST_F(PdfPsExportDialogTest, GermanDialog) {
    zeb_qt_testing::useLanguage("de");
    PdfPsExportDialog dialog(false);
    EXPECT_EQ(dialog.windowTitle(), "PDF-/PostScript-Export");
    zeb_qt_testing::saveScreenshot(dialog, "pdf_ps_export_dialog_de");
    // The language holds for the whole process, so it is put back for the tests that follow.
    zeb_qt_testing::useLanguage("en");
}

} // namespace
