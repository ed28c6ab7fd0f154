/*
 * Drives a bootloader client from buttons and shows its signals in the enabled controls, the
 * status line, the progress bar and the log. Starting an operation disables the controls, and the
 * client's ready or closed signal enables the fitting ones again. An upload first checks and
 * converts the chosen file, then keeps the bytes and their address in members; it starts at once,
 * or m_eraseFirst makes the ready signal after the erase start it. A download arrives by signal
 * and is written to a file by the slot.
 */
#include "uploader_gui/Window.h"

#include "orvocom/com/USBXpressArrivals.h"
#include "trenvik/bootloader/BoardFlash.h"
#include "trenvik/bootloader/HexImage.h"
#include "trenvik/bootloader/ImageFile.h"
#include "zeb/core/Log.h"
#include "zeb/qt/gui/widgets/HexSpinBox.h"
#include "zeb/qt/log/Log.h"
#include "zeb/qt/log/View.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace uploader_gui {

const char* const Window::loadDirectoryKey = "TrenvikVeskUploader/loadDirectory";

namespace {

// These strings serve twice: joined by ;; they are the list given to the file dialog, and singly
// they are compared with the filter the dialog hands back, so both spellings must stay equal.
const QString uploaderImageFilters = QStringLiteral("*.bin;;*.hex;;*.*");
const QString uploaderBinFilter = QStringLiteral("*.bin");
const QString uploaderHexFilter = QStringLiteral("*.hex");
const QString uploaderAnyFilter = QStringLiteral("*.*");

} // namespace

// The widgets must exist before they are connected and disabled. The device list is updated last,
// since it enables the selector and Open again when a board is already plugged in.
Window::Window(std::shared_ptr<orvocom::com::USBXpressBackend> backend, Prompts prompts, QWidget* parent)
    : QWidget(parent), m_prompts(std::move(prompts)), m_bootloader(backend) {
    setWindowTitle(tr("Trenvik Vesk upload and control tool"));
    buildWidgets();
    makeConnections();
    setAllEnabled(false);
    m_arrivals = new orvocom::com::USBXpressArrivals(std::move(backend), this);
    connect(m_arrivals, &orvocom::com::USBXpressArrivals::arrivedOrRemoved, this, &Window::updateDeviceList);
    updateDeviceList();
}

Window::~Window() = default;

// The widgets are created without a parent; the layout installed on the window adopts them, so Qt
// deletes them with it.
void Window::buildWidgets() {
    m_device = new QSpinBox;
    m_device->setPrefix(tr("Device "));
    m_device->setRange(1, 1);
    m_open = new QPushButton(tr("Open"));
    m_close = new QPushButton(tr("Close"));
    m_reset = new QPushButton(tr("Reset device"));
    m_enterBootloader = new QCheckBox(tr("Enter bootloader"));
    m_erase = new QPushButton(tr("Erase memory"));
    m_upload = new QPushButton(tr("Upload image"));
    m_download = new QPushButton(tr("Download image"));
    m_cancel = new QPushButton(tr("Cancel"));
    m_clearLog = new QPushButton(tr("Clear log"));

    m_startAddress = new zeb::qt::gui::widgets::HexSpinBox;
    // A spin box holds an int, so the range ends at the largest signed 32-bit value. A HEX file
    // can still name a higher address, which takes another path.
    m_startAddress->setRange(0, 0x7FFFFFFF);
    m_startAddress->setTextWidth(8);
    m_startAddress->setPrefix(QStringLiteral("0x"));
    m_startAddress->setValue(0x08000000);
    m_numBlocks = new QSpinBox;
    // The defaults read 512 blocks of 256 bytes, 131072 in all, which is the whole flash from
    // 0x08000000 to 0x0801ffff.
    m_numBlocks->setRange(1, 512);
    m_numBlocks->setValue(512);
    m_blockSize = new QSpinBox;
    m_blockSize->setRange(1, 256);
    m_blockSize->setValue(256);
    m_blockSize->setSuffix(tr(" bytes"));

    m_progress = new QProgressBar;
    // Zero of one step shows an empty bar; a range from 0 to 0 would make Qt show a busy indicator
    // instead.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_status = new QLabel(tr("Disconnected"));
    m_status->setAlignment(Qt::AlignCenter);
    auto* logView = new zeb::qt::log::View;
    logView->setDocument(&zeb::qt::log::Log::singleton());

    auto* deviceRow = new QHBoxLayout;
    for (QWidget* widget :
         {static_cast<QWidget*>(m_device), static_cast<QWidget*>(m_open), static_cast<QWidget*>(m_close),
          static_cast<QWidget*>(m_reset), static_cast<QWidget*>(m_enterBootloader)})
        deviceRow->addWidget(widget);
    auto* operationRow = new QHBoxLayout;
    for (QWidget* widget : {m_erase, m_upload, m_download, m_cancel})
        operationRow->addWidget(widget);
    operationRow->addStretch();
    operationRow->addWidget(m_clearLog);
    auto* form = new QFormLayout;
    form->addRow(tr("Start address:"), m_startAddress);
    form->addRow(tr("Number of blocks to read:"), m_numBlocks);
    form->addRow(tr("Size of blocks to read:"), m_blockSize);
    auto* optionsRow = new QHBoxLayout;
    optionsRow->addLayout(form);
    optionsRow->addStretch();

    // Adding a row makes the window the parent of its widgets, so the order here is also the child
    // order by which the tests pick spin boxes.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(deviceRow);
    layout->addLayout(operationRow);
    layout->addWidget(new QLabel(tr("Advanced options:")));
    layout->addLayout(optionsRow);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    layout->addWidget(new QLabel(tr("Log:")));
    layout->addWidget(logView);
}

void Window::makeConnections() {
    using Client = trenvik::bootloader::BootLoaderInterface;
    connect(m_open, &QPushButton::clicked, this, &Window::on_open_clicked);
    connect(m_reset, &QPushButton::clicked, this, &Window::on_reset_clicked);
    connect(m_erase, &QPushButton::clicked, this, &Window::on_erase_clicked);
    connect(m_upload, &QPushButton::clicked, this, &Window::on_upload_clicked);
    connect(m_download, &QPushButton::clicked, this, &Window::on_download_clicked);
    connect(m_clearLog, &QPushButton::clicked, this, &Window::on_clearLog_clicked);
    // Close and Cancel go straight to the client; the window changes its controls when the
    // client's signals report the outcome.
    connect(m_close, &QPushButton::clicked, &m_bootloader, &Client::close);
    connect(m_cancel, &QPushButton::clicked, &m_bootloader, &Client::cancel);
    connect(&m_bootloader, &Client::closed, this, &Window::on_bootloader_closed);
    connect(&m_bootloader, &Client::cancelled, this, &Window::on_bootloader_cancelled);
    connect(&m_bootloader, &Client::ready, this, &Window::on_bootloader_ready);
    connect(&m_bootloader, &Client::imageReceived, this, &Window::on_bootloader_imageReceived);
    connect(&m_bootloader, &Client::rawBlockReceived, this, &Window::on_bootloader_rawBlockReceived);
    connect(&m_bootloader, &Client::loadStart, m_progress, &QProgressBar::setMaximum);
    connect(&m_bootloader, &Client::loadProgress, m_progress, &QProgressBar::setValue);
}

// While connected the list is left alone, so that plugging in another board does not enable Open
// again or alter the selected number. The closed slot calls this again to catch up.
void Window::updateDeviceList() {
    if (m_bootloader.isConnected())
        return;
    const int devices = m_bootloader.findDevices();
    const bool any = devices > 0;
    m_open->setEnabled(any);
    m_device->setEnabled(any);
    // Without a board the selector says so, where "Device 1 of 1" would
    // name a device that is not there.
    m_device->setSpecialValueText(any ? QString() : tr("No board found"));
    // Without a board the value sits at the minimum, 0, where Qt shows the special text in place
    // of prefix, number and suffix. With three boards the first choice reads "Device 1 of 3".
    m_device->setRange(any ? 1 : 0, any ? devices : 0);
    m_device->setSuffix(tr(" of %1").arg(any ? devices : 1));
}

// Callers switch all nine controls one way and then correct the exceptions, so those corrections
// must come after this call.
void Window::setAllEnabled(bool enabled) {
    for (QWidget* widget :
         {static_cast<QWidget*>(m_open), static_cast<QWidget*>(m_device), static_cast<QWidget*>(m_close),
          static_cast<QWidget*>(m_reset), static_cast<QWidget*>(m_enterBootloader),
          static_cast<QWidget*>(m_erase), static_cast<QWidget*>(m_upload), static_cast<QWidget*>(m_download),
          static_cast<QWidget*>(m_cancel)})
        widget->setEnabled(enabled);
}

void Window::log(const QString& text) {
    zeb::core::Log::singleton() << text.toStdString() << '\n';
}

// A device that cannot be opened leaves the controls as they were. Erase, upload and download stay
// disabled here, because they need the bootloader's ready signal. The selector counts from 1, the
// client from 0.
void Window::on_open_clicked() {
    if (!m_bootloader.openDevice(m_device->value() - 1))
        return;
    m_status->setText(tr("Connected"));
    m_open->setEnabled(false);
    m_device->setEnabled(false);
    m_close->setEnabled(true);
    m_reset->setEnabled(true);
    m_enterBootloader->setEnabled(true);
    log(tr("Connected to device %1.").arg(m_device->value()));
}

// The three bootloader operations are withdrawn at once and come back with the next ready signal.
// With the box ticked, the status text stays as it is until that signal replaces it.
void Window::on_reset_clicked() {
    m_erase->setEnabled(false);
    m_upload->setEnabled(false);
    m_download->setEnabled(false);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    if (!m_enterBootloader->isChecked())
        m_status->setText(tr("Connected"));
    log(tr("Resetting device."));
    m_bootloader.reset(m_enterBootloader->isChecked());
}

// Also runs for a Yes to the erase question. Cancel is disabled with the rest, so the window waits
// for the ready or closed signal.
void Window::on_erase_clicked() {
    setAllEnabled(false);
    m_status->setText(tr("Erasing memory"));
    log(tr("Erasing memory."));
    m_bootloader.erase();
}

void Window::on_download_clicked() {
    // Found out before the board is asked, as for an upload.
    if (const QString outside = trenvik::bootloader::downloadOutsideBoardFlash(
            m_startAddress->value(), qint64(m_blockSize->value()) * m_numBlocks->value());
        !outside.isEmpty()) {
        // Two blocks of 256 bytes at 0x0801ff00 would run past 0x0801ffff and end here, before any
        // control or the status has changed.
        refuse(tr("Download image"), outside);
        return;
    }
    setAllEnabled(false);
    m_status->setText(tr("Downloading image"));
    log(tr("Downloading image."));
    m_cancel->setEnabled(true);
    m_bootloader.readMemory(unsigned(m_startAddress->value()), m_blockSize->value(), m_numBlocks->value());
}

QString Window::imageDirectory() const {
    return QSettings().value(QLatin1String(loadDirectoryKey), QString()).toString();
}

// Upload and download share this one key, so each dialog opens where the other last chose a file.
void Window::storeImageDirectory(const QString& fileName) {
    QSettings().setValue(QLatin1String(loadDirectoryKey), QFileInfo(fileName).absolutePath());
}

// The name counts only under *.*: with *.hex chosen any name is read as HEX, and with *.bin even
// "image.hex" is binary.
bool Window::isHexChoice(const QString& filter, const QString& fileName) {
    // The extension test is case-sensitive, as the file names of the image
    // tools are.
    return filter == uploaderHexFilter ||
           (filter == uploaderAnyFilter && fileName.endsWith(QLatin1String(".hex"), Qt::CaseSensitive));
}

void Window::on_upload_clicked() {
    if (!m_bootloader.isConnected())
        return;
    // Goes in as the preselected filter and comes back as the one the user chose.
    QString filter = uploaderBinFilter;
    const QString fileName =
        m_prompts.openFile(this, tr("Load image to upload"), imageDirectory(), uploaderImageFilters, &filter);
    if (fileName.isEmpty())
        return;
    storeImageDirectory(fileName);
    // Drops what an earlier upload left, so that a later ready signal cannot send an old image
    // after this file has been refused.
    m_eraseFirst = false;
    m_image.clear();
    // Everything that keeps the image from the board is found out before the
    // erase question, so that the board is never left erased for nothing.
    const bool hex = isHexChoice(filter, fileName);
    QByteArray bytes;
    QString problem;
    if (trenvik::bootloader::readImageFile(fileName, hex, -1, bytes, problem) !=
        trenvik::bootloader::ImageFileReading::read) {
        refuse(tr("Upload image"), problem);
        return;
    }
    qint64 startAddress = m_startAddress->value();
    if (hex) {
        QByteArray converted;
        // Stays -1 when the file names no address, and then the field's address holds. The 64-bit
        // type leaves room for -1 beside all unsigned 32-bit addresses.
        qint64 hexStart = -1;
        if (!trenvik::bootloader::parseHexImage(bytes, converted, hexStart, problem)) {
            refuse(tr("Upload image"), tr("Could not parse HEX file!") + QLatin1Char(' ') +
                                           tr("In \"%1\", %2.").arg(fileName, problem));
            return;
        }
        bytes = converted;
        if (hexStart != -1)
            startAddress = hexStart;
    }
    // Checks the converted bytes, not the file's size, since HEX text is longer than the image it
    // describes.
    if (const QString refused = trenvik::bootloader::uploadImageProblem(fileName, startAddress, bytes.size());
        !refused.isEmpty()) {
        refuse(tr("Upload image"), refused);
        return;
    }
    // Kept in members because after an erase the upload starts from a later signal, when the local
    // variables are gone.
    m_image = bytes;
    m_imageStartAddress = startAddress;
    switch (m_prompts.question(this, tr("Upload image"), tr("Erase memory before uploading?"))) {
    case Prompts::Answer::Yes:
        // Must be set before the erase starts, since the ready slot reads it when the erase has
        // ended.
        m_eraseFirst = true;
        on_erase_clicked();
        break;
    case Prompts::Answer::No:
        startUpload();
        break;
    case Prompts::Answer::Cancel:
        break;
    }
}

void Window::refuse(const QString& title, const QString& text) {
    m_prompts.warning(this, title, text);
    log(text);
}

// Reached from the No answer and from the ready slot after an erase. The connection is tested
// again because events are handled while the question is open, and the board may be gone by then.
void Window::startUpload() {
    if (!m_bootloader.isConnected())
        return;
    setAllEnabled(false);
    m_status->setText(tr("Uploading image"));
    log(tr("Uploading image."));
    m_cancel->setEnabled(true);
    // The client refuses an empty image or an unaligned address (it logs
    // why); the window must not then wait for an end that never comes.
    if (!m_bootloader.upload(m_image, unsigned(m_imageStartAddress)))
        showReady();
}

void Window::on_clearLog_clicked() {
    zeb::qt::log::Log::singleton().clear();
}

void Window::on_bootloader_closed() {
    setAllEnabled(false);
    m_open->setEnabled(true);
    m_device->setEnabled(true);
    m_status->setText(tr("Disconnected"));
    // Why the connection ended, when the board refused a step or stopped
    // answering.
    if (!m_bootloader.failure().isEmpty())
        log(m_bootloader.failure());
    log(tr("Disconnected from device."));
    // Comes after Open and the selector were enabled, so that it can disable them again when no
    // board is left.
    updateDeviceList();
}

// Logs only; the controls change when the client reports ready or closed.
void Window::on_bootloader_cancelled() {
    log(tr("Operation cancelled."));
    log(m_bootloader.failure());
}

// Enables everything and then takes back what makes no sense on an idle connection: Open, the
// selector and Cancel.
void Window::showReady() {
    setAllEnabled(true);
    m_open->setEnabled(false);
    m_device->setEnabled(false);
    m_cancel->setEnabled(false);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_status->setText(tr("Bootloader is ready."));
}

void Window::on_bootloader_ready() {
    showReady();
    log(tr("Bootloader is ready."));
    // Read before the flag is cleared. The ready signal after the erase finds it true and uploads;
    // the one after the upload finds it false and stops, where a flag left set would upload again
    // and again.
    const bool uploadNow = m_eraseFirst && !m_image.isEmpty();
    m_eraseFirst = false;
    if (uploadNow)
        startUpload();
}

void Window::on_bootloader_imageReceived(QByteArray image) {
    log(tr("Received memory image."));
    QString filter = uploaderBinFilter;
    const QString fileName = m_prompts.saveFile(this, tr("Save downloaded image"), imageDirectory(),
                                                uploaderImageFilters, &filter);
    if (fileName.isEmpty())
        return;
    // Binary files hold the bytes alone, while HEX records carry addresses and so need the start
    // address.
    if (isHexChoice(filter, fileName))
        image = trenvik::bootloader::toHexImage(image, unsigned(m_startAddress->value()));
    storeImageDirectory(fileName);
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(image);
}

void Window::on_bootloader_rawBlockReceived(QByteArray block) {
    // Latin-1 turns each byte into one character, so any output of the board can be shown. At most
    // one line end is cut: "hello\r\n" loses \n, then \r.
    QString text = QString::fromLatin1(block);
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    log(tr("Received message: %1").arg(text));
}

void Window::closeEvent(QCloseEvent* event) {
    // Closed while the widgets still exist, since the closed slot writes to them.
    m_bootloader.close();
    event->accept();
}

} // namespace uploader_gui
