#include "tolvane/gui/option/Codegen.h"

#include "tolvane/gui/option/CodegenDirectoryValidator.h"
#include "util/Config.h"
#include "util/Environment.h"
#include "zeb/qt/translation/Manager.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>

namespace tolvane::gui::option {

namespace {

const QString codegenSettingsGroup = QStringLiteral("CodeGeneration");
const QString useTemporaryDirectoryKey = QStringLiteral("useTemporaryDirectory");
const QString codegenDirectoryKey = QStringLiteral("codegenDirectory");

} // namespace

Codegen::Codegen()
    : m_groupBox(new QGroupBox), m_useTemporaryDirectory(new QCheckBox), m_browseButton(new QPushButton),
      m_directory(new QLineEdit) {
    QSettings settings;
    settings.beginGroup(codegenSettingsGroup);
    const QString directory = settings.value(codegenDirectoryKey).toString();
    if (directory.isEmpty())
        settings.setValue(useTemporaryDirectoryKey, QStringLiteral("true"));
    m_useTemporaryDirectory->setChecked(settings.value(useTemporaryDirectoryKey, true).toBool());
    on_useTemporaryDirectory_toggled(m_useTemporaryDirectory->isChecked());
    m_directory->setValidator(new CodegenDirectoryValidator(m_directory));
    m_directory->setMinimumWidth(250);
    m_directory->setText(directory);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_groupBox);
    layout->addStretch();
    auto* groupLayout = new QVBoxLayout(m_groupBox);
    groupLayout->addWidget(m_useTemporaryDirectory);
    auto* row = new QHBoxLayout;
    row->addWidget(m_directory);
    row->addSpacing(10);
    row->addWidget(m_browseButton);
    groupLayout->addLayout(row);

    connect(m_useTemporaryDirectory, &QCheckBox::toggled, this, &Codegen::on_useTemporaryDirectory_toggled);
    connect(m_browseButton, &QPushButton::clicked, this, &Codegen::on_browseButton_clicked);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &Codegen::translate);
    translate();
}

void Codegen::translate() {
    setWindowTitle(tr("Code generation"));
    m_groupBox->setTitle(tr("Code generation directory"));
    // The code generation dialog's default, below which each project has a folder of its own.
    m_useTemporaryDirectory->setText(
        tr("&Use my cache folder (%1)")
            .arg(QDir::toNativeSeparators(
                QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/velorin"))));
    m_browseButton->setText(tr("&Browse..."));
    m_directory->setToolTip(tr("Code generation directory (absolute path). You can reference environment "
                               "variables\nusing the following syntax: ${var}"));
}

void Codegen::on_useTemporaryDirectory_toggled(bool useTemporaryDirectory) {
    m_directory->setEnabled(!useTemporaryDirectory);
    m_browseButton->setEnabled(!useTemporaryDirectory);
}

void Codegen::on_browseButton_clicked() {
    const QString directory = askForDirectory();
    if (directory.isEmpty())
        return;
    if (isAcceptablePath(directory)) {
        m_directory->setText(directory);
        return;
    }
    showMessage(QMessageBox::Critical,
                tr("The output directory name must not contain any of the following characters (in order to "
                   "avoid compatibility issues with some compilers):\n\n%1")
                    .arg(refusedPathCharacters().join(QLatin1Char(' '))));
}

QString Codegen::askForDirectory() {
    return QFileDialog::getExistingDirectory(this, tr("Select Output Directory"), QStringLiteral("."),
                                             QFileDialog::ShowDirsOnly);
}

void Codegen::showMessage(QMessageBox::Icon icon, const QString& text) {
    QMessageBox(icon, QCoreApplication::applicationName(), text, QMessageBox::Ok, this).exec();
}

bool Codegen::finish() {
    QSettings settings;
    settings.beginGroup(codegenSettingsGroup);
    settings.setValue(useTemporaryDirectoryKey, m_useTemporaryDirectory->isChecked());
    settings.setValue(codegenDirectoryKey, m_directory->text());
    if (m_useTemporaryDirectory->isChecked())
        return true;
    QString text = m_directory->text();
    int position = 0;
    if (m_directory->validator()->validate(text, position) == QValidator::Acceptable)
        return true;
    showMessage(QMessageBox::Warning, tr("The output directory is not valid or does not exist."));
    return false;
}

QString Codegen::expandEnvironmentVariables(const QString& path) {
    const util::Environment environment(true);
    return QString::fromStdString(
        util::Environment::resolveVariables(path.toStdString(), util::Config(), environment));
}

const QStringList& Codegen::refusedPathCharacters() {
    static const QStringList refused = {QStringLiteral("#"), QStringLiteral(";"), QStringLiteral("$"),
                                        QStringLiteral("`"), QStringLiteral("%"), QStringLiteral("ä"),
                                        QStringLiteral("Ä"), QStringLiteral("ö"), QStringLiteral("Ö"),
                                        QStringLiteral("ü"), QStringLiteral("Ü"), QStringLiteral("ß"),
                                        QStringLiteral("~")};
    return refused;
}

bool Codegen::isAcceptablePath(const QString& path) {
    const QStringList& refused = refusedPathCharacters();
    return std::none_of(refused.begin(), refused.end(),
                        [&path](const QString& text) { return path.contains(text); });
}

} // namespace tolvane::gui::option
