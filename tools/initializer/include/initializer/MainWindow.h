#pragma once

#include "initializer/Configuration.h"
#include "trenvik/bootloader/BootLoaderInterface.h"

#include <QMap>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTranslator;

namespace orvocom::com {
class USBXpressArrivals;
class USBXpressBackend;
} // namespace orvocom::com

namespace initializer {

class Cp210xManufacturing;
class ModuleFrames;

// The boxes the window shows, replaceable so that a test reads them without
// a modal event loop. Both have an empty title.
struct MessageBoxes {
    std::function<void(QWidget* parent, const QString& text)> error;
    std::function<void(QWidget* parent, const QString& text)> information;
    // A question with Yes and No; true for Yes.
    std::function<bool(QWidget* parent, const QString& text)> question;

    static MessageBoxes standard();
};

} // namespace initializer

// The window that prepares a board: it shows and writes the identity of the
// board's USB bridge, writes one of the initial application images through
// the ROM bootloader, and reads and writes the identifier of the external
// module through the running application.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr std::size_t imageButtonCount = 8;
    static constexpr std::uint16_t boardProductId = 0x8AC9;
    // The only bridges whose identity is written: the board's, and a new
    // board's bridge with the vendor's default identity for it.
    static constexpr std::uint16_t bridgeVendorId = 0x10C4;
    static constexpr std::uint16_t newBoardProductId = 0xEA61;

    struct Links {
        std::shared_ptr<initializer::Cp210xManufacturing> manufacturing;
        std::shared_ptr<orvocom::com::USBXpressBackend> bridges;
    };

    MainWindow(const QString& language, const initializer::Directories& directories, Links links,
               initializer::MessageBoxes boxes = initializer::MessageBoxes::standard(),
               QWidget* parent = nullptr);
    ~MainWindow() override;

public slots:
    void on_updateDevListPb_clicked();
    void on_devListCb_currentIndexChanged(int index);
    void on_programIdsPb_clicked();
    void on_uploadInitialProgPb_clicked();
    void on_readExtIdPb_clicked();
    void on_writeExtIdPb_clicked();
    void on_bootloader_closed();
    void on_bootloader_ready();
    void on_langEn_triggered();
    void on_langDe_triggered();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Stage { Idle = 0, BootloaderRequested = 1, Erasing = 2, Writing = 3 };

    void buildWidgets();
    void buildLayout();
    void loadTranslators();
    void makeConnections();
    void setLanguage(const QString& language);
    void retranslate();
    void showIdentity(int index);
    void checkBootloader(int index);
    void setUploadControlsEnabled(bool enabled);
    int currentDevice() const;

    Links m_links;
    initializer::MessageBoxes m_boxes;
    QString m_language;
    QMap<QString, QList<QTranslator*>> m_translators;
    QActionGroup* m_languages;
    QAction* m_langEn;
    QAction* m_langDe;
    QPushButton* m_languageButton;

    QGroupBox* m_deviceGroup;
    QComboBox* m_devListCb;
    QPushButton* m_updateDevListPb;
    QGroupBox* m_identityGroup;
    QLabel* m_pidLabel;
    QLabel* m_productStringLabel;
    QLineEdit* m_pid;
    QLineEdit* m_productString;
    QPushButton* m_programIdsPb;
    QGroupBox* m_bootloaderGroup;
    std::array<QPushButton*, imageButtonCount> m_imageButtons{};
    QLineEdit* m_status;
    // Shown when "config.xml" could not be read: the window has no images.
    QLabel* m_configurationProblem;
    QString m_configurationError;
    QProgressBar* m_progress;
    QGroupBox* m_moduleGroup;
    QLabel* m_currentIdLabel;
    QLineEdit* m_currentId;
    QPushButton* m_readExtIdPb;
    QLabel* m_newIdLabel;
    QComboBox* m_newId;
    QPushButton* m_writeExtIdPb;
    QPushButton* m_close;

    trenvik::bootloader::BootLoaderInterface m_bootloader;
    std::unique_ptr<initializer::ModuleFrames> m_moduleFrames;
    orvocom::com::USBXpressArrivals* m_arrivals = nullptr;
    Stage m_stage = Stage::Idle;
    std::size_t m_chosenImage = 0;
    std::vector<initializer::InitialImage> m_images;
    std::map<std::uint16_t, QString> m_moduleNames;
};
