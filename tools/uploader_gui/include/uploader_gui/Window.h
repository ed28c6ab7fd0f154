#pragma once

#include "trenvik/bootloader/BootLoaderInterface.h"
#include "uploader_gui/Prompts.h"

#include <QByteArray>
#include <QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace orvocom::com {
class USBXpressArrivals;
class USBXpressBackend;
} // namespace orvocom::com

namespace zeb::qt::gui::widgets {
class HexSpinBox;
}

namespace uploader_gui {

// The window for working with the board's ROM bootloader by hand: choose and
// open a board, reset it, erase, upload an image file, read memory back into
// a file, and watch the log. The buttons follow the client's state.
class Window : public QWidget {
    Q_OBJECT

public:
    explicit Window(
        std::shared_ptr<orvocom::com::USBXpressBackend> backend = orvocom::com::USBXpressBackend::system(),
        Prompts prompts = Prompts::standard(), QWidget* parent = nullptr);
    ~Window() override;

    // The settings key of the directory of the last image file chosen.
    static const char* const loadDirectoryKey;

public slots:
    void on_open_clicked();
    void on_reset_clicked();
    void on_erase_clicked();
    void on_upload_clicked();
    void on_download_clicked();
    void on_clearLog_clicked();
    void on_bootloader_closed();
    void on_bootloader_cancelled();
    void on_bootloader_ready();
    void on_bootloader_imageReceived(QByteArray image);
    void on_bootloader_rawBlockReceived(QByteArray block);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWidgets();
    void makeConnections();
    void updateDeviceList();
    void setAllEnabled(bool enabled);
    void startUpload();
    // The buttons and status of a bootloader waiting for an operation.
    void showReady();
    void log(const QString& text);
    // Says why an operation is not started, in a warning and in the log.
    void refuse(const QString& title, const QString& text);
    QString imageDirectory() const;
    void storeImageDirectory(const QString& fileName);
    static bool isHexChoice(const QString& filter, const QString& fileName);

    Prompts m_prompts;
    trenvik::bootloader::BootLoaderInterface m_bootloader;
    QSpinBox* m_device;
    QPushButton* m_open;
    QPushButton* m_close;
    QPushButton* m_reset;
    QCheckBox* m_enterBootloader;
    QPushButton* m_erase;
    QPushButton* m_upload;
    QPushButton* m_download;
    QPushButton* m_cancel;
    QPushButton* m_clearLog;
    zeb::qt::gui::widgets::HexSpinBox* m_startAddress;
    QSpinBox* m_numBlocks;
    QSpinBox* m_blockSize;
    QProgressBar* m_progress;
    QLabel* m_status;
    orvocom::com::USBXpressArrivals* m_arrivals;
    QByteArray m_image;
    qint64 m_imageStartAddress = -1;
    bool m_eraseFirst = false;
};

} // namespace uploader_gui
