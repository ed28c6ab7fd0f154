#include "initializer/MainWindow.h"

#include "initializer/Cp210xManufacturing.h"
#include "initializer/ModuleFrames.h"
#include "orvocom/com/ComException.h"
#include "orvocom/com/USBXpressArrivals.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTranslator>
#include <QUuid>
#include <QVBoxLayout>

namespace initializer {

MessageBoxes MessageBoxes::standard() {
    return {[](QWidget* parent, const QString& text) { QMessageBox::critical(parent, QString(), text); },
            [](QWidget* parent, const QString& text) { QMessageBox::information(parent, QString(), text); },
            [](QWidget* parent, const QString& text) {
                return QMessageBox::question(parent, QString(), text, QMessageBox::Yes | QMessageBox::No,
                                             QMessageBox::No) == QMessageBox::Yes;
            }};
}

} // namespace initializer

namespace {

const QString initializerBoardName = QStringLiteral("Trenvik Vesk");
constexpr std::uint32_t initializerFlashStart = 0x08000000;
// Offered as a module name when read, never as a new identifier.
constexpr std::uint16_t initializerReservedModuleId = 0x0300;

void initializerSetBackground(QLineEdit* field, const QColor& colour) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, colour);
    field->setPalette(palette);
}

} // namespace

using namespace initializer;

MainWindow::MainWindow(const QString& language, const Directories& directories, Links links,
                       MessageBoxes boxes, QWidget* parent)
    : QWidget(parent), m_links(std::move(links)), m_boxes(std::move(boxes)), m_bootloader(m_links.bridges) {
    buildWidgets();
    m_moduleFrames = std::make_unique<ModuleFrames>(m_links.bridges);

    QString error;
    const Configuration configuration =
        readConfiguration(QDir(directories.configuration).filePath(QStringLiteral("config.xml")), &error);
    if (!error.isEmpty()) {
        qWarning("Configuration not read: %s", qPrintable(error));
        m_configurationError = error;
    }
    m_images = loadInitialImages(configuration.initialApplications, directories.initialApplications,
                                 imageButtonCount);
    for (std::size_t index = 0; index < m_images.size(); ++index) {
        m_imageButtons[index]->setText(m_images[index].name);
        m_imageButtons[index]->show();
    }
    m_moduleNames = configuration.moduleNames;
    for (const auto& [identifier, name] : m_moduleNames)
        if (identifier != initializerReservedModuleId)
            m_newId->addItem(name, int(identifier));

    buildLayout();
    loadTranslators();
    m_language = language;
    (language == QLatin1String("de") ? m_langDe : m_langEn)->setChecked(true);
    setLanguage(language);
    on_updateDevListPb_clicked();
    m_arrivals = new orvocom::com::USBXpressArrivals(m_links.bridges, this);
    connect(m_arrivals, &orvocom::com::USBXpressArrivals::arrivedOrRemoved, this,
            &MainWindow::on_updateDevListPb_clicked);
    makeConnections();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildWidgets() {
    m_languages = new QActionGroup(this);
    m_languages->setExclusive(true);
    m_langEn = new QAction(QStringLiteral("English"), m_languages);
    m_langDe = new QAction(QStringLiteral("Deutsch"), m_languages);
    for (QAction* action : {m_langEn, m_langDe})
        action->setCheckable(true);
    auto* menu = new QMenu(this);
    menu->addActions(m_languages->actions());
    m_languageButton = new QPushButton;
    m_languageButton->setMenu(menu);

    m_deviceGroup = new QGroupBox;
    m_devListCb = new QComboBox;
    m_updateDevListPb = new QPushButton;
    m_identityGroup = new QGroupBox;
    m_pidLabel = new QLabel;
    m_productStringLabel = new QLabel;
    m_pid = new QLineEdit;
    m_productString = new QLineEdit;
    for (QLineEdit* field : {m_pid, m_productString})
        field->setReadOnly(true);
    // Wide enough for a board's whole product string.
    m_productString->setMinimumWidth(
        m_productString->fontMetrics().horizontalAdvance(
            initializerBoardName + QStringLiteral(" {00000000-0000-0000-0000-000000000000}")) +
        16);
    m_programIdsPb = new QPushButton;
    m_bootloaderGroup = new QGroupBox;
    for (QPushButton*& button : m_imageButtons) {
        button = new QPushButton;
        button->hide();
    }
    m_status = new QLineEdit;
    m_status->setReadOnly(true);
    m_configurationProblem = new QLabel;
    m_configurationProblem->setWordWrap(true);
    m_configurationProblem->hide();
    m_progress = new QProgressBar;
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_moduleGroup = new QGroupBox;
    m_currentIdLabel = new QLabel;
    m_currentId = new QLineEdit;
    m_currentId->setReadOnly(true);
    m_readExtIdPb = new QPushButton;
    m_newIdLabel = new QLabel;
    m_newId = new QComboBox;
    m_writeExtIdPb = new QPushButton;
    m_close = new QPushButton;

    // Names by which tests and style sheets find the controls.
    const std::pair<QObject*, const char*> names[] = {{m_languageButton, "languagePb"},
                                                      {m_devListCb, "devListCb"},
                                                      {m_updateDevListPb, "updateDevListPb"},
                                                      {m_pid, "pidLe"},
                                                      {m_productString, "productStringLe"},
                                                      {m_programIdsPb, "programIdsPb"},
                                                      {m_status, "statusLe"},
                                                      {m_configurationProblem, "configurationProblemLb"},
                                                      {m_progress, "progressBar"},
                                                      {m_currentId, "currentIdLe"},
                                                      {m_readExtIdPb, "readExtIdPb"},
                                                      {m_newId, "newIdCb"},
                                                      {m_writeExtIdPb, "writeExtIdPb"},
                                                      {m_close, "closePb"}};
    for (const auto& [object, name] : names)
        object->setObjectName(QLatin1String(name));
    for (std::size_t index = 0; index < m_imageButtons.size(); ++index)
        m_imageButtons[index]->setObjectName(QStringLiteral("uploadInitialProgPb%1").arg(index + 1));
}

void MainWindow::buildLayout() {
    auto* deviceLayout = new QHBoxLayout(m_deviceGroup);
    deviceLayout->addWidget(m_devListCb, 1);
    deviceLayout->addWidget(m_updateDevListPb);

    auto* identityLayout = new QGridLayout(m_identityGroup);
    identityLayout->addWidget(m_pidLabel, 0, 0);
    identityLayout->addWidget(m_pid, 0, 1);
    identityLayout->addWidget(m_productStringLabel, 1, 0);
    identityLayout->addWidget(m_productString, 1, 1);
    identityLayout->addWidget(m_programIdsPb, 2, 1, Qt::AlignRight);

    auto* bootloaderLayout = new QVBoxLayout(m_bootloaderGroup);
    auto* buttons = new QGridLayout;
    for (std::size_t index = 0; index < m_imageButtons.size(); ++index)
        buttons->addWidget(m_imageButtons[index], int(index / 4), int(index % 4));
    bootloaderLayout->addLayout(buttons);
    bootloaderLayout->addWidget(m_configurationProblem);
    bootloaderLayout->addWidget(m_status);
    bootloaderLayout->addWidget(m_progress);

    auto* moduleLayout = new QGridLayout(m_moduleGroup);
    moduleLayout->addWidget(m_currentIdLabel, 0, 0);
    moduleLayout->addWidget(m_currentId, 0, 1);
    moduleLayout->addWidget(m_readExtIdPb, 0, 2);
    moduleLayout->addWidget(m_newIdLabel, 1, 0);
    moduleLayout->addWidget(m_newId, 1, 1);
    moduleLayout->addWidget(m_writeExtIdPb, 1, 2);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_languageButton);
    bottom->addStretch();
    bottom->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    for (QGroupBox* group : {m_deviceGroup, m_identityGroup, m_bootloaderGroup, m_moduleGroup})
        layout->addWidget(group);
    layout->addLayout(bottom);
}

void MainWindow::loadTranslators() {
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("de")}) {
        auto* translator = new QTranslator(this);
        if (translator->load(QStringLiteral(":/translations/trenvik_vesk_initializer_%1.qm").arg(language)))
            m_translators[language] << translator;
        else
            delete translator;
    }
}

void MainWindow::makeConnections() {
    using Client = trenvik::bootloader::BootLoaderInterface;
    connect(m_updateDevListPb, &QPushButton::clicked, this, &MainWindow::on_updateDevListPb_clicked);
    connect(m_devListCb, &QComboBox::currentIndexChanged, this,
            &MainWindow::on_devListCb_currentIndexChanged);
    connect(m_programIdsPb, &QPushButton::clicked, this, &MainWindow::on_programIdsPb_clicked);
    for (QPushButton* button : m_imageButtons)
        connect(button, &QPushButton::clicked, this, &MainWindow::on_uploadInitialProgPb_clicked);
    connect(m_readExtIdPb, &QPushButton::clicked, this, &MainWindow::on_readExtIdPb_clicked);
    connect(m_writeExtIdPb, &QPushButton::clicked, this, &MainWindow::on_writeExtIdPb_clicked);
    connect(&m_bootloader, &Client::closed, this, &MainWindow::on_bootloader_closed);
    connect(&m_bootloader, &Client::ready, this, &MainWindow::on_bootloader_ready);
    connect(m_langEn, &QAction::triggered, this, &MainWindow::on_langEn_triggered);
    connect(m_langDe, &QAction::triggered, this, &MainWindow::on_langDe_triggered);
    connect(&m_bootloader, &Client::loadStart, m_progress, &QProgressBar::setMaximum);
    connect(&m_bootloader, &Client::loadProgress, m_progress, &QProgressBar::setValue);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

void MainWindow::setLanguage(const QString& language) {
    for (QTranslator* translator : m_translators.value(m_language))
        QCoreApplication::removeTranslator(translator);
    m_language = language;
    for (QTranslator* translator : m_translators.value(m_language))
        QCoreApplication::installTranslator(translator);
    retranslate();
    on_devListCb_currentIndexChanged(m_devListCb->currentIndex());
}

void MainWindow::retranslate() {
    m_languageButton->setText((m_language == QLatin1String("de") ? m_langDe : m_langEn)->text());
    setWindowTitle(tr("Trenvik Vesk initializer"));
    m_deviceGroup->setTitle(tr("Device path"));
    m_updateDevListPb->setText(tr("Update list"));
    m_identityGroup->setTitle(tr("CP2104 device IDs"));
    m_pidLabel->setText(tr("PID") + QLatin1Char(':'));
    m_productStringLabel->setText(tr("Product string") + QLatin1Char(':'));
    m_programIdsPb->setText(tr("Program IDs"));
    m_bootloaderGroup->setTitle(tr("STM32 boot loader"));
    m_configurationProblem->setText(tr("No initial images: the configuration was not read (%1).")
                                        .arg(m_configurationError));
    m_configurationProblem->setVisible(!m_configurationError.isEmpty());
    m_moduleGroup->setTitle(tr("External module"));
    m_currentIdLabel->setText(tr("Current ID") + QLatin1Char(':'));
    m_readExtIdPb->setText(tr("Read current ID"));
    m_newIdLabel->setText(tr("New ID") + QLatin1Char(':'));
    m_writeExtIdPb->setText(tr("Write new ID"));
    m_close->setText(tr("Close"));
}

int MainWindow::currentDevice() const {
    return m_devListCb->currentIndex();
}

void MainWindow::on_updateDevListPb_clicked() {
    {
        const QSignalBlocker blocker(m_devListCb);
        const int selected = m_devListCb->currentIndex();
        m_devListCb->clear();
        unsigned count = 0;
        if (!m_links.manufacturing->deviceCount(count))
            count = 0;
        for (unsigned index = 0; index < count; ++index) {
            QString path;
            m_links.manufacturing->devicePath(index, path);
            m_devListCb->addItem(path);
        }
        if (count == 0)
            m_devListCb->setCurrentIndex(-1);
        else if (selected < 0)
            m_devListCb->setCurrentIndex(0);
        else
            m_devListCb->setCurrentIndex(selected);
    }
    on_devListCb_currentIndexChanged(m_devListCb->currentIndex());
}

void MainWindow::on_devListCb_currentIndexChanged(int index) {
    showIdentity(index);
    checkBootloader(index);
    // Without an adapter there is no module to read.
    m_readExtIdPb->setEnabled(index >= 0);
    on_readExtIdPb_clicked();
}

void MainWindow::showIdentity(int index) {
    for (QLineEdit* field : {m_pid, m_productString}) {
        field->clear();
        initializerSetBackground(field, Qt::white);
    }
    m_programIdsPb->setEnabled(index >= 0);
    unsigned count = 0;
    if (index < 0 || !m_links.manufacturing->deviceCount(count) || unsigned(index) >= count)
        return;
    const std::unique_ptr<Cp210xDevice> device = m_links.manufacturing->open(unsigned(index));
    if (!device)
        return;
    if (std::uint16_t productId = 0; device->productId(productId)) {
        m_pid->setText(QStringLiteral("%1").arg(productId, 4, 16, QLatin1Char('0')).toUpper());
        initializerSetBackground(m_pid, productId == boardProductId ? Qt::green : Qt::red);
    }
    if (QString text; device->productString(text)) {
        m_productString->setText(text);
        initializerSetBackground(
            m_productString, text.startsWith(initializerBoardName, Qt::CaseSensitive) ? Qt::green : Qt::red);
    }
}

void MainWindow::checkBootloader(int index) {
    m_status->setText(tr("No device is available."));
    for (QPushButton* button : m_imageButtons)
        button->setEnabled(false);
    if (index < 0)
        return;
    if (m_bootloader.openDeviceNumber(index)) {
        m_bootloader.close();
        m_status->setText(tr("Ready to upload."));
        for (QPushButton* button : m_imageButtons)
            button->setEnabled(true);
    } else {
        m_status->setText(tr("Invalid product string."));
    }
}

void MainWindow::on_programIdsPb_clicked() {
    const int index = currentDevice();
    unsigned count = 0;
    if (index < 0 || !m_links.manufacturing->deviceCount(count) || unsigned(index) >= count)
        return;
    const std::unique_ptr<Cp210xDevice> device = m_links.manufacturing->open(unsigned(index));
    if (!device) {
        m_boxes.error(this, tr("Could not open device."));
        return;
    }
    // The identity of another adapter is not ours to change, and on a
    // CP2104 it can be written only once.
    QString path;
    m_links.manufacturing->devicePath(unsigned(index), path);
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    const bool identified = device->vendorId(vendorId) && device->productId(productId);
    const QString adapter = tr("%1 (vendor 0x%2, product 0x%3)")
                                .arg(path)
                                .arg(vendorId, 4, 16, QLatin1Char('0'))
                                .arg(productId, 4, 16, QLatin1Char('0'));
    if (!identified || vendorId != bridgeVendorId ||
        (productId != boardProductId && productId != newBoardProductId)) {
        m_boxes.error(this, tr("The adapter %1 is not a board's USB bridge; its IDs are left as they are.")
                                .arg(adapter));
        return;
    }
    if (!m_boxes.question(this, tr("Write the board's IDs into the adapter %1? On a CP2104 they can be "
                                   "written only once.")
                                    .arg(adapter)))
        return;
    if (!device->setProductId(boardProductId))
        m_boxes.error(this, tr("Could not set PID."));
    const QString productString =
        initializerBoardName + QLatin1Char(' ') + QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    if (!device->setProductString(productString))
        m_boxes.error(this, tr("Could not set product string to \"%1\".").arg(productString));
    device->reset();
}

void MainWindow::setUploadControlsEnabled(bool enabled) {
    for (QWidget* widget : {static_cast<QWidget*>(m_deviceGroup), static_cast<QWidget*>(m_identityGroup),
                            static_cast<QWidget*>(m_moduleGroup), static_cast<QWidget*>(m_close)})
        widget->setEnabled(enabled);
    for (QPushButton* button : m_imageButtons)
        button->setEnabled(enabled);
}

void MainWindow::on_uploadInitialProgPb_clicked() {
    const auto pressed = std::find(m_imageButtons.begin(), m_imageButtons.end(), sender());
    if (pressed == m_imageButtons.end() || std::size_t(pressed - m_imageButtons.begin()) >= m_images.size())
        return;
    m_chosenImage = std::size_t(pressed - m_imageButtons.begin());
    if (!m_bootloader.openDeviceNumber(currentDevice())) {
        m_status->setText(tr("Could not open device."));
        return;
    }
    setUploadControlsEnabled(false);
    m_stage = Stage::BootloaderRequested;
    m_bootloader.reset(true);
}

void MainWindow::on_bootloader_ready() {
    switch (m_stage) {
    case Stage::BootloaderRequested:
        m_status->setText(tr("Erasing memory..."));
        m_stage = Stage::Erasing;
        m_bootloader.erase();
        break;
    case Stage::Erasing:
        m_status->setText(QStringLiteral("Uploading image ") + m_images[m_chosenImage].name);
        m_stage = Stage::Writing;
        m_bootloader.upload(m_images[m_chosenImage].image, initializerFlashStart);
        break;
    case Stage::Writing:
        m_stage = Stage::BootloaderRequested;
        m_bootloader.reset(false);
        m_bootloader.close();
        break;
    case Stage::Idle:
        break;
    }
}

void MainWindow::on_bootloader_closed() {
    if (m_stage == Stage::Idle)
        return;
    m_progress->setValue(0);
    m_stage = Stage::Idle;
    setUploadControlsEnabled(true);
    checkBootloader(currentDevice());
    on_readExtIdPb_clicked();
}

void MainWindow::on_readExtIdPb_clicked() {
    m_newId->setEnabled(false);
    m_writeExtIdPb->setEnabled(false);
    m_currentId->setText(tr("(not available)"));
    const int index = currentDevice();
    if (index < 0)
        return;
    try {
        m_moduleFrames->open(index);
        QByteArray reply;
        if (m_moduleFrames->probe() && m_moduleFrames->exchange(ModuleFrames::readRequest, reply) &&
            reply.size() == 5 && reply.startsWith(QByteArray::fromHex("F80302"))) {
            const std::uint16_t identifier =
                std::uint16_t(std::uint8_t(reply[3]) << 8 | std::uint8_t(reply[4]));
            const auto known = m_moduleNames.find(identifier);
            m_currentId->setText(identifier == 0                ? tr("(invalid)")
                                 : known != m_moduleNames.end() ? known->second
                                                                : tr("(unknown)"));
            if (m_newId->count() > 0) {
                m_newId->setEnabled(true);
                m_writeExtIdPb->setEnabled(true);
            }
        }
    } catch (const orvocom::com::ComException&) {
        // The board is not reachable: the identifier stays unavailable.
    }
    m_moduleFrames->close();
}

void MainWindow::on_writeExtIdPb_clicked() {
    const int index = currentDevice();
    if (index < 0) {
        on_readExtIdPb_clicked();
        return;
    }
    QString message;
    try {
        m_moduleFrames->open(index);
        const std::uint16_t identifier = std::uint16_t(m_newId->currentData().toInt());
        QByteArray reply;
        if (!m_moduleFrames->probe())
            message = tr("Could not synchronize.");
        else if (m_moduleFrames->send(ModuleFrames::writeRequest(identifier)) < 5)
            message = tr("Could not send write command.");
        else if (!m_moduleFrames->receive(reply) || !reply.startsWith(QByteArray::fromHex("F804")))
            message = tr("Did not receive a valid respond from the device.");
        else if (reply.size() != 5 || std::uint8_t(reply[2]) != 2)
            message = tr("No external module was found to program.");
        else if (const std::uint16_t stored =
                     std::uint16_t(std::uint8_t(reply[3]) << 8 | std::uint8_t(reply[4]));
                 stored == 0 || stored != identifier)
            message = tr("Operation failed.");
    } catch (const orvocom::com::ComException&) {
        message = tr("Could not write new ID.");
    }
    m_moduleFrames->close();
    if (message.isEmpty())
        on_readExtIdPb_clicked();
    else
        m_boxes.information(this, message);
}

void MainWindow::on_langEn_triggered() {
    setLanguage(QStringLiteral("en"));
}

void MainWindow::on_langDe_triggered() {
    setLanguage(QStringLiteral("de"));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // An upload ends only with the connection; until then the window stays.
    if (m_stage != Stage::Idle) {
        event->ignore();
        return;
    }
    event->accept();
}
