/*
 * Builds the export dialog, fills it from the settings and writes the choices back when it is
 * accepted. The combo boxes carry the real values as item data, so the getters read numbers rather
 * than positions. The two change slots keep the spin box and the full page box in step with the
 * lists, and the constructor relies on them while it restores the settings. Cancelling stores
 * nothing.
 */
#include "tolvane/project/exportdialogs/PdfPsExportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tolvane::project::exportdialogs {

namespace {

// The resolution entry whose value the spin box gives.
const int userDefinedResolution = 0;
// A position in the resolution list, after 72, 150, 300 and 600; it must move when a resolution is
// added before it.
const int userDefinedResolutionEntry = 4;
// Also a position, behind the four standard sizes, and not to be confused with the number 30 that
// is stored for the same entry.
const int adjustedPaperSizeEntry = 4;
const int adjustedPaperSize = 30;

// The standard sizes, whose names are the same in every language.
struct PaperEntry {
    const char* name;
    int number;
    QPageSize::PageSizeId id;
};
// The order here is the order in the list. The numbers are what the settings hold, so changing one
// would give stored choices another meaning.
const PaperEntry paperEntries[] = {{"A3", 8, QPageSize::A3},
                                   {"A4", 0, QPageSize::A4},
                                   {"Legal", 3, QPageSize::Legal},
                                   {"Letter", 2, QPageSize::Letter}};
const int projectDefaultPaperSize = 0;

const QString resolutionKey = QStringLiteral("resolution");
const QString userResolutionKey = QStringLiteral("userresolution");
const QString paperSizeKey = QStringLiteral("paperSize");
const QString fullPageKey = QStringLiteral("fullpage");
const QString windowPositionKey = QStringLiteral("windowPosition");

} // namespace

PdfPsExportDialog::PdfPsExportDialog(bool projectExport, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_projectExport(projectExport), m_resChoice(new QComboBox),
      m_userResolution(new QSpinBox), m_paperSizeChoice(new QComboBox), m_fullPage(new QCheckBox) {
    setWindowTitle(tr("PDF / PostScript export"));

    // Each entry holds its resolution as data; the user defined one holds 0, which no real
    // resolution uses.
    for (const int dpi : {72, 150, 300, 600})
        m_resChoice->addItem(QString::number(dpi), dpi);
    m_resChoice->addItem(tr("User defined:"), userDefinedResolution);
    m_userResolution->setRange(1, 1200);
    m_userResolution->setEnabled(false);
    auto* resolutionGroup = new QGroupBox(tr("Resolution (DPI)"));
    auto* resolutionRow = new QHBoxLayout(resolutionGroup);
    resolutionRow->addWidget(m_resChoice);
    resolutionRow->addWidget(m_userResolution);

    for (const PaperEntry& entry : paperEntries)
        m_paperSizeChoice->addItem(QString::fromLatin1(entry.name), entry.number);
    // Added last so that its position matches adjustedPaperSizeEntry. A project export never
    // offers it.
    if (!m_projectExport)
        m_paperSizeChoice->addItem(tr("Adjusted"), adjustedPaperSize);
    m_fullPage->setText(tr("Full page"));
    auto* paperGroup = new QGroupBox(tr("Paper size"));
    auto* paperRow = new QHBoxLayout(paperGroup);
    paperRow->addWidget(m_paperSizeChoice);
    paperRow->addWidget(m_fullPage);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(resolutionGroup);
    layout->addWidget(paperGroup);
    layout->addWidget(buttons);

    const QString resolutionHelp = tr("Choose resolution here");
    resolutionGroup->setWhatsThis(resolutionHelp);
    m_resChoice->setWhatsThis(resolutionHelp);
    m_userResolution->setWhatsThis(tr("Use this to specify a special resolution"));
    const QString paperHelp = tr("Choose paper size here");
    paperGroup->setWhatsThis(paperHelp);
    m_paperSizeChoice->setWhatsThis(paperHelp);

    // Connected before the settings are restored, so that restoring them also enables or disables
    // the dependent fields.
    connect(m_resChoice, &QComboBox::currentIndexChanged, this,
            &PdfPsExportDialog::on_resChoice_currentIndexChanged);
    connect(m_paperSizeChoice, &QComboBox::currentIndexChanged, this,
            &PdfPsExportDialog::on_paperSizeChoice_currentIndexChanged);
    connect(buttons, &QDialogButtonBox::accepted, this, &PdfPsExportDialog::on_buttons_accepted);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_resChoice->setCurrentIndex(0);
    QSettings settings;
    settings.beginGroup(settingsGroup());
    if (settings.contains(windowPositionKey))
        move(settings.value(windowPositionKey).toPoint());
    // On first use 300 is found in the list, and the spin box shows 100 but stays disabled.
    setResolution(settings.value(resolutionKey, 300).toInt());
    m_userResolution->setValue(settings.value(userResolutionKey, 100).toInt());
    // Restored before the paper size: choosing "Adjusted" below must be able to check the box
    // again, as it does on first use, when the stored default is false.
    m_fullPage->setChecked(settings.value(fullPageKey, false).toBool());
    int paperEntry = m_paperSizeChoice->findData(settings.value(paperSizeKey, defaultPaperSize()).toInt());
    // The stored number is not in the list. For a project, no entry is selected and paperSize()
    // falls back to A4; a program takes "Adjusted".
    if (paperEntry < 0)
        paperEntry = m_projectExport ? -1 : adjustedPaperSizeEntry;
    m_paperSizeChoice->setCurrentIndex(paperEntry);
}

int PdfPsExportDialog::resolution() const {
    const int chosen = m_resChoice->currentData().toInt();
    // The 0 of the user defined entry leads to the spin box, so 150 from the list gives 150
    // whatever the spin box holds.
    return chosen > 0 ? chosen : m_userResolution->value();
}

int PdfPsExportDialog::paperSize() const {
    // With nothing selected there is no item data, and its conversion would give 0, the number of
    // A4, even for a program.
    return m_paperSizeChoice->currentIndex() < 0 ? defaultPaperSize()
                                                 : m_paperSizeChoice->currentData().toInt();
}

bool PdfPsExportDialog::fullPage() const {
    return m_fullPage->isChecked();
}

void PdfPsExportDialog::setResolution(int resolution) {
    const int entry = m_resChoice->findData(resolution);
    if (entry >= 0) {
        m_resChoice->setCurrentIndex(entry);
        return;
    }
    // The spin box limits the value to its range: 2000 becomes 1200. Selecting the entry enables
    // the box through the change slot.
    m_resChoice->setCurrentIndex(userDefinedResolutionEntry);
    m_userResolution->setValue(resolution);
}

void PdfPsExportDialog::on_resChoice_currentIndexChanged(int index) {
    m_userResolution->setEnabled(m_resChoice->itemData(index).toInt() == userDefinedResolution);
}

// A page cut to the drawing has no margins.
void PdfPsExportDialog::on_paperSizeChoice_currentIndexChanged(int index) {
    // An index of -1 means no selection and leaves the full page box free to use.
    const bool adjusted = index >= 0 && m_paperSizeChoice->itemData(index).toInt() == adjustedPaperSize;
    m_fullPage->setEnabled(!adjusted);
    // The check mark stays when another size is chosen later; only the box becomes editable again.
    if (adjusted)
        m_fullPage->setChecked(true);
}

void PdfPsExportDialog::on_buttons_accepted() {
    QSettings settings;
    settings.beginGroup(settingsGroup());
    // The effective resolution and the spin box value are stored separately, so a user defined
    // value survives while a listed one is chosen: 300 and 100, for example.
    settings.setValue(resolutionKey, resolution());
    settings.setValue(userResolutionKey, m_userResolution->value());
    settings.setValue(paperSizeKey, paperSize());
    settings.setValue(fullPageKey, fullPage());
    settings.setValue(windowPositionKey, pos());
    accept();
}

QString PdfPsExportDialog::settingsGroup() const {
    return m_projectExport ? QStringLiteral("Export/ProjectToPdfPs")
                           : QStringLiteral("Export/ProgramToPdfPs");
}

int PdfPsExportDialog::defaultPaperSize() const {
    return m_projectExport ? projectDefaultPaperSize : adjustedPaperSize;
}

QPageSize::PageSizeId PdfPsExportDialog::pageSizeId(int paperSize) {
    // A number outside the table, such as 30, falls through to Custom.
    for (const PaperEntry& entry : paperEntries)
        if (entry.number == paperSize)
            return entry.id;
    return QPageSize::Custom;
}

} // namespace tolvane::project::exportdialogs
