/*
 * Asks for image quality and lossless compression and hands the answers to a QImageWriter.
 * setupWriter finds out which of the two the format supports, runs the dialog if there is at least
 * one, and touches the writer only after the user accepts. The constructor keeps slider and spin
 * box in step and loads the stored choices; on_buttons_accepted writes them back to the same
 * settings group, leaving out an option that was not offered.
 */
#include "zeb/qt/exportdialogs/ImgExportDialog.h"

#include "zeb/qt/translation/Manager.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zeb::qt::exportdialogs {
namespace {

const QString exportSettingsGroup = QStringLiteral("Export/ProgramToImage");

} // namespace

ImgExportDialog::ImgExportDialog(bool qualityOffered, bool compressionOffered, QWidget* parent,
                                 Qt::WindowFlags flags)
    : QDialog(parent, flags),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this)),
      m_qualityCheck(new QCheckBox(this)), m_qualitySlider(new QSlider(Qt::Horizontal, this)),
      m_qualitySpin(new QSpinBox(this)), m_compressionCheck(new QCheckBox(this)) {
    m_qualitySlider->setRange(0, 100);
    m_qualitySpin->setRange(0, 100);
    auto* qualityRow = new QHBoxLayout;
    qualityRow->addWidget(m_qualityCheck);
    qualityRow->addWidget(m_qualitySlider);
    qualityRow->addWidget(m_qualitySpin);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(qualityRow);
    layout->addWidget(m_compressionCheck);
    layout->addWidget(m_buttons);
    translate();
    connect(&translation::Manager::singleton(), &translation::Manager::languageChanged, this,
            &ImgExportDialog::translate);

    // The slot is connected by hand; its name alone does nothing here, as connectSlotsByName is
    // not called.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &ImgExportDialog::on_buttons_accepted);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Any change of the slider, by drag, key or wheel, shows in the spin box.
    connect(m_qualitySlider, &QSlider::valueChanged, m_qualitySpin, &QSpinBox::setValue);
    // The two connections do not run in a circle, because setValue with the value already held
    // emits nothing. Both widgets need the same range for this to stay true.
    connect(m_qualitySpin, &QSpinBox::valueChanged, m_qualitySlider, &QSlider::setValue);
    connect(m_qualityCheck, &QCheckBox::toggled, m_qualitySlider, &QWidget::setEnabled);
    connect(m_qualityCheck, &QCheckBox::toggled, m_qualitySpin, &QWidget::setEnabled);

    QSettings settings;
    settings.beginGroup(exportSettingsGroup);
    if (settings.contains(QStringLiteral("windowPosition")))
        move(settings.value(QStringLiteral("windowPosition")).toPoint());
    const bool customQuality = settings.value(QStringLiteral("customQuality"), false).toBool();
    m_qualityCheck->setChecked(customQuality);
    // setValue keeps a stored number within 0 to 100, so 150 in the settings would show as 100.
    const int storedQuality = settings.value(QStringLiteral("quality"), 100).toInt();
    m_qualitySlider->setValue(storedQuality);
    m_qualitySpin->setValue(storedQuality);
    // A new check box is already unchecked, so setChecked(false) emits no toggled signal and the
    // connections above would leave both fields enabled.
    m_qualitySlider->setEnabled(customQuality);
    m_qualitySpin->setEnabled(customQuality);
    m_compressionCheck->setChecked(settings.value(QStringLiteral("compression"), false).toBool());

    m_qualityCheck->setEnabled(qualityOffered);
    // Clears only what is shown. The stored quality survives, because on_buttons_accepted skips a
    // disabled check box.
    if (!qualityOffered) {
        m_qualityCheck->setChecked(false);
        m_qualitySlider->setValue(0);
        m_qualitySpin->setValue(0);
    }
    m_qualitySlider->setEnabled(qualityOffered && m_qualityCheck->isChecked());
    m_qualitySpin->setEnabled(qualityOffered && m_qualityCheck->isChecked());
    m_compressionCheck->setEnabled(compressionOffered);
    if (!compressionOffered)
        m_compressionCheck->setChecked(false);
}

int ImgExportDialog::quality() const {
    // Slider and spin box hold the same number, so reading one is enough. When quality is not
    // offered the constructor has unchecked the box, which gives -1.
    return m_qualityCheck->isChecked() ? m_qualitySlider->value() : -1;
}

bool ImgExportDialog::compression() const {
    return m_compressionCheck->isChecked();
}

bool ImgExportDialog::setupWriter(QImageWriter* writer, QWidget* parent, Qt::WindowFlags flags) {
    if (!writer)
        return false;
    const bool qualitySupported = writer->supportsOption(QImageIOHandler::Quality);
    const bool compressionSupported = writer->supportsOption(QImageIOHandler::CompressionRatio);
    if (!qualitySupported && !compressionSupported)
        return true;
    ImgExportDialog dialog(qualitySupported, compressionSupported, parent, flags);
    // Cancel, Escape and closing the window all end here, with the writer unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (qualitySupported)
        writer->setQuality(dialog.quality());
    if (compressionSupported)
        writer->setCompression(dialog.compression() ? 1 : 0);
    return true;
}

void ImgExportDialog::on_buttons_accepted() {
    QSettings settings;
    settings.beginGroup(exportSettingsGroup);
    // pos() and the constructor's move() both include the window frame, so the dialog reopens
    // where it was.
    settings.setValue(QStringLiteral("windowPosition"), pos());
    if (m_qualityCheck->isEnabled()) {
        settings.setValue(QStringLiteral("customQuality"), m_qualityCheck->isChecked());
        // Stored even when the box is unchecked, so the number is back the next time the dialog
        // opens.
        settings.setValue(QStringLiteral("quality"), m_qualitySlider->value());
    }
    if (m_compressionCheck->isEnabled())
        settings.setValue(QStringLiteral("compression"), m_compressionCheck->isChecked());
    // Comes last, as it hides the dialog and ends exec() in setupWriter with Accepted.
    accept();
}

// Runs once from the constructor and again at each language change, so it sets texts only and
// leaves the user's choices alone.
void ImgExportDialog::translate() {
    setWindowTitle(tr("Image export"));
    m_qualityCheck->setText(tr("Quality:"));
    m_compressionCheck->setText(tr("Enable compression"));
    m_qualityCheck->setWhatsThis(tr("Check this if you want to customize the image's quality"));
    const QString qualityHelp = tr("Adjust quality (if supported by the chosen format)");
    m_qualitySlider->setWhatsThis(qualityHelp);
    m_qualitySpin->setWhatsThis(qualityHelp);
    m_compressionCheck->setWhatsThis(tr("Enable lossless compression (if supported by the chosen format)"));
}

} // namespace zeb::qt::exportdialogs
