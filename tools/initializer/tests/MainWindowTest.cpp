// The initializer's window against simulated bridges: their identity, the
// simulated ROM bootloader for the initial images, and a module that answers
// the module frames.

#include "initializer/MainWindow.h"

#include "SimulatedBridges.h"
#include "Stm32PtyBoardServer.h"
#include "testing/BuildTree.h"
#include "testing/TemporaryDirectory.h"
#include "zeb_qt_testing/Application.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <optional>

namespace {

using namespace initializer_testing;
using trenvik::bootloader::simulation::Stm32BootloaderSimulator;
using trenvik::bootloader::simulation::Stm32PtyBoardServer;

constexpr int initializerWaitLimit = 20000;
const QString initializerBoardString = QStringLiteral("Trenvik Vesk {0C8E5D4A-7B1F-4B39-9D0E-2F6A1C3B5E77}");

BridgeIdentity boardIdentity(QString path = QStringLiteral("/dev/bus/usb/001/004")) {
    return {std::move(path), 0x8AC9, initializerBoardString};
}

// The module behind the board's application: its stored identifier, and how
// it answers.
struct Module {
    std::mutex mutex;
    std::uint16_t identifier = 0x1A2B;
    bool answersProbe = true;
    Bytes readReply;  // empty: the stored identifier
    Bytes writeReply; // empty: stores and echoes the identifier

    Bytes answer(const Bytes& request) {
        std::lock_guard lock(mutex);
        if (!answersProbe)
            return {};
        switch (request.at(1)) {
        case 0x01:
            return {0xF8, 0x01, 0x00};
        case 0x03:
            if (!readReply.empty())
                return readReply;
            return {0xF8, 0x03, 0x02, std::uint8_t(identifier >> 8), std::uint8_t(identifier)};
        case 0x04:
            if (!writeReply.empty())
                return writeReply;
            identifier = std::uint16_t(request.at(3) << 8 | request.at(4));
            return {0xF8, 0x04, 0x02, request.at(3), request.at(4)};
        default:
            return {};
        }
    }
};

class InitializerWindow : public ::testing::Test {
protected:
    ~InitializerWindow() override { window.reset(); }

    void writeFile(const QString& name, const QByteArray& contents) {
        QFile file(QString::fromStdString((directory.path() / name.toStdString()).string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    void writeConfiguration(const QStringList& images) {
        QByteArray text = "<config>\n";
        for (const QString& image : images)
            text += "<initialapp>" + image.toUtf8() + "</initialapp>\n";
        text += "<deviceids><deviceid code=\"0300\">Display</deviceid>"
                "<deviceid code=\"1A2B\">Motor driver</deviceid>"
                "<deviceid code=\"2000\">Sensor board</deviceid></deviceids>\n</config>\n";
        writeFile(QStringLiteral("config.xml"), text);
    }
    void makeWindow(const QString& language = QStringLiteral("en")) {
        initializer::MessageBoxes boxes{[this](QWidget*, const QString& text) { errors << text; },
                                        [this](QWidget*, const QString& text) { informations << text; },
                                        [this](QWidget*, const QString& text) {
                                            questions << text;
                                            return answerYes;
                                        }};
        makeWindowWith(boxes, language);
    }
    void makeWindowWith(const initializer::MessageBoxes& boxes, const QString& language = QStringLiteral("en")) {
        const QString folder = QString::fromStdString(directory.path().string());
        window.emplace(language, initializer::Directories{folder, folder},
                       MainWindow::Links{identities, backend}, boxes);
        window->show();
    }
    std::unique_ptr<ModuleBoard> serveModule(const std::shared_ptr<orvocom::com::USBXpressPtyBoard>& board) {
        return std::make_unique<ModuleBoard>(board,
                                             [this](const Bytes& request) { return module.answer(request); });
    }

    template <class Widget> Widget* find(const char* name) {
        Widget* widget = window->findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString text(const char* lineEdit) { return find<QLineEdit>(lineEdit)->text(); }
    QColor background(const char* lineEdit) {
        return find<QLineEdit>(lineEdit)->palette().color(QPalette::Base);
    }
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    QStringList visibleImageButtons() {
        QStringList names;
        for (int number = 1; number <= 8; ++number) {
            const QPushButton* button =
                find<QPushButton>(QStringLiteral("uploadInitialProgPb%1").arg(number).toLatin1().constData());
            if (button->isVisible())
                names << button->text();
        }
        return names;
    }

    const std::shared_ptr<SimulatedManufacturing> identities = std::make_shared<SimulatedManufacturing>();
    const std::shared_ptr<IdentityBackend> backend = std::make_shared<IdentityBackend>(*identities);
    testing_support::TemporaryDirectory directory;
    Module module;
    QStringList errors;
    QStringList informations;
    QStringList questions;
    bool answerYes = true;
    std::optional<MainWindow> window;
};

TEST_F(InitializerWindow, showsAButtonForEachOfTheFirstEightImagesThatExist) {
    QStringList names;
    for (int number = 0; number < 10; ++number) {
        names << QStringLiteral("image%1.bin").arg(number);
        if (number != 1)
            writeFile(names.last(), number == 5 ? QByteArray() : QByteArray(16, char(number)));
    }
    writeConfiguration(names);
    makeWindow();
    EXPECT_EQ(visibleImageButtons(),
              (QStringList{"image0", "image2", "image3", "image4", "image6", "image7", "image8", "image9"}));
    EXPECT_EQ(text("statusLe"), QStringLiteral("No device is available."));
    EXPECT_FALSE(find<QPushButton>("programIdsPb")->isEnabled());
    QStringList offered;
    const QComboBox* newId = find<QComboBox>("newIdCb");
    for (int index = 0; index < newId->count(); ++index)
        offered << newId->itemText(index) + QLatin1Char('=') +
                       QString::number(newId->itemData(index).toInt(), 16);
    EXPECT_EQ(offered, (QStringList{"Motor driver=1a2b", "Sensor board=2000"})) << "0x0300 is never offered";
}

TEST_F(InitializerWindow, freshBridgeIsShownInRedAndProgrammedAsABoard) {
    backend->addBridge({QStringLiteral("/dev/bus/usb/001/007"), 0xEA61,
                        QStringLiteral("CP2104 USB to UART Bridge Controller")});
    writeConfiguration({});
    makeWindow();
    EXPECT_EQ(find<QComboBox>("devListCb")->currentText(), QStringLiteral("/dev/bus/usb/001/007"));
    EXPECT_EQ(text("pidLe"), QStringLiteral("EA61"));
    EXPECT_EQ(background("pidLe"), QColor(Qt::red));
    EXPECT_EQ(background("productStringLe"), QColor(Qt::red));
    EXPECT_EQ(text("statusLe"), QStringLiteral("Invalid product string."));
    zeb_qt_testing::saveScreenshot(*window, "fresh_bridge");

    click("programIdsPb");
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(questions, QStringList{"Write the board's IDs into the adapter /dev/bus/usb/001/007 (vendor "
                                     "0x10c4, product 0xea61)? On a CP2104 they can be written only once."});
    const BridgeIdentity& programmed = identities->bridges.at(0);
    EXPECT_EQ(programmed.productId, 0x8AC9);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Trenvik Vesk \\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
            .match(programmed.productString)
            .hasMatch())
        << programmed.productString.toStdString();
    EXPECT_EQ(programmed.resets, 1);

    click("updateDevListPb");
    EXPECT_EQ(text("pidLe"), QStringLiteral("8AC9"));
    EXPECT_EQ(text("productStringLe"), programmed.productString);
    EXPECT_EQ(background("pidLe"), QColor(Qt::green));
    EXPECT_EQ(background("productStringLe"), QColor(Qt::green));
    EXPECT_EQ(text("statusLe"), QStringLiteral("Ready to upload."));
}

TEST_F(InitializerWindow, identityWritesThatFailAreReportedAndTheRestStillRuns) {
    BridgeIdentity identity = boardIdentity();
    identity.refuseProductId = true;
    identity.refuseProductString = true;
    backend->addBridge(identity);
    makeWindow();
    click("programIdsPb");
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0], QStringLiteral("Could not set PID."));
    EXPECT_TRUE(errors[1].startsWith(QStringLiteral("Could not set product string to \"Trenvik Vesk {")));
    EXPECT_EQ(identities->bridges.at(0).resets, 1);

    errors.clear();
    identities->bridges.at(0).refuseOpen = true;
    click("programIdsPb");
    EXPECT_EQ(errors, QStringList{"Could not open device."});
    EXPECT_EQ(identities->bridges.at(0).resets, 1);
}

// Only the board's bridge is written, and only after the user agreed: the
// identity of any other adapter stays as it is.
struct ForeignAdapterCase {
    const char* name;
    std::uint16_t vendorId;
    std::uint16_t productId;
};

class InitializerForeignAdapters : public InitializerWindow,
                                   public ::testing::WithParamInterface<ForeignAdapterCase> {};

TEST_P(InitializerForeignAdapters, areRefusedWithoutAQuestion) {
    BridgeIdentity identity{QStringLiteral("/dev/bus/usb/002/003"), GetParam().productId,
                            QStringLiteral("CP2104 USB to UART Bridge Controller")};
    identity.vendorId = GetParam().vendorId;
    backend->addBridge(identity);
    makeWindow();
    click("programIdsPb");
    EXPECT_EQ(errors, QStringList{QStringLiteral("The adapter /dev/bus/usb/002/003 (vendor 0x%1, product 0x%2) is "
                                                 "not a board's USB bridge; its IDs are left as they are.")
                                      .arg(GetParam().vendorId, 4, 16, QLatin1Char('0'))
                                      .arg(GetParam().productId, 4, 16, QLatin1Char('0'))});
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(identities->bridges.at(0).productId, GetParam().productId);
    EXPECT_EQ(identities->bridges.at(0).productString, QStringLiteral("CP2104 USB to UART Bridge Controller"));
    EXPECT_EQ(identities->bridges.at(0).resets, 0);
}

INSTANTIATE_TEST_SUITE_P(Adapters, InitializerForeignAdapters,
                         ::testing::Values(ForeignAdapterCase{"GenericCp210xAdapter", 0x10C4, 0xEA60},
                                           ForeignAdapterCase{"AnotherMakersProduct", 0x10C4, 0x1234},
                                           ForeignAdapterCase{"AnotherVendor", 0x0403, 0xEA61}),
                         [](const ::testing::TestParamInfo<ForeignAdapterCase>& info) { return info.param.name; });

TEST_F(InitializerWindow, programIdsWritesNothingWhenTheUserSaysNo) {
    backend->addBridge(boardIdentity());
    answerYes = false;
    makeWindow();
    click("programIdsPb");
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(identities->bridges.at(0).productString, initializerBoardString);
    EXPECT_EQ(identities->bridges.at(0).resets, 0);
}

// The real question box, answered as a user would.
TEST_F(InitializerWindow, programIdsAsksInTheRealQuestionBox) {
    backend->addBridge(boardIdentity());
    makeWindowWith(initializer::MessageBoxes::standard());
    QString asked;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        asked = box->text();
        box->button(QMessageBox::No)->click();
    });
    answerer.start(10);
    click("programIdsPb");
    answerer.stop();
    EXPECT_TRUE(asked.startsWith(QStringLiteral("Write the board's IDs into the adapter /dev/bus/usb/001/004")))
        << asked.toStdString();
    EXPECT_EQ(identities->bridges.at(0).productString, initializerBoardString);
    EXPECT_EQ(identities->bridges.at(0).resets, 0);
}

// The installation the build lays out: the directories the program finds
// from its own one, as its start does, hold the configuration and the
// demonstrations' images, and the window offers each.
TEST_F(InitializerWindow, theInstallationOffersTheDemonstrationsAsInitialImages) {
    const QString program = QString::fromStdString(testing_support::binDir().string());
    const QString started = QDir::currentPath();
    QDir::setCurrent(initializer::workingDirectory(program, started));
    const initializer::Directories directories = initializer::readDirectories(program);
    QDir::setCurrent(started);
    initializer::MessageBoxes boxes{[this](QWidget*, const QString& text) { errors << text; },
                                    [this](QWidget*, const QString& text) { informations << text; },
                                    [](QWidget*, const QString&) { return false; }};
    window.emplace(QStringLiteral("en"), directories, MainWindow::Links{identities, backend}, boxes);
    window->show();
    EXPECT_EQ(visibleImageButtons(), (QStringList{"blinky", "pong"}));
    EXPECT_FALSE(find<QLabel>("configurationProblemLb")->isVisible());
    const QComboBox* newId = find<QComboBox>("newIdCb");
    EXPECT_EQ(newId->findText(QStringLiteral("Trenvik Vesk")), -1) << "the base board is no module";
    EXPECT_NE(newId->findText(QStringLiteral("Trenvik Quennel Analog I/O Channel 1 V2")), -1);
    // What the buttons write is the demonstration built for the board: its
    // vector table first, whose reset handler lies in the flash.
    QFile image(directories.initialApplications + QStringLiteral("/blinky.bin"));
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    const QByteArray start = image.read(8);
    ASSERT_EQ(start.size(), 8);
    const std::uint32_t reset = std::uint8_t(start[4]) | std::uint8_t(start[5]) << 8 |
                                std::uint8_t(start[6]) << 16 | std::uint32_t(std::uint8_t(start[7])) << 24;
    EXPECT_EQ(reset & 0xFFF00000U, 0x08000000U);
    zeb_qt_testing::saveScreenshot(*window, "initializer_installation");
}

TEST_F(InitializerWindow, withoutConfigurationTheWindowSaysItHasNoImages) {
    makeWindow();
    const QLabel* problem = find<QLabel>("configurationProblemLb");
    ASSERT_NE(problem, nullptr);
    EXPECT_TRUE(problem->isVisible());
    EXPECT_TRUE(problem->text().startsWith(QStringLiteral("No initial images: the configuration was not read (")))
        << problem->text().toStdString();
    EXPECT_TRUE(problem->text().contains(QStringLiteral("config.xml"))) << problem->text().toStdString();
    zeb_qt_testing::saveScreenshot(*window, "without_configuration");
    window.reset();
    writeConfiguration({});
    makeWindow();
    EXPECT_FALSE(find<QLabel>("configurationProblemLb")->isVisible());
}

TEST_F(InitializerWindow, imageButtonErasesWritesAndRestartsTheBoard) {
    const QByteArray image = QByteArrayLiteral("initial application image bytes.");
    writeFile(QStringLiteral("blink.bin"), image);
    writeConfiguration({QStringLiteral("blink.bin")});
    const auto board = backend->addBridge(boardIdentity());
    Stm32PtyBoardServer server(board);
    makeWindow();
    ASSERT_EQ(text("statusLe"), QStringLiteral("Ready to upload."));
    QStringList statuses;
    QObject::connect(find<QLineEdit>("statusLe"), &QLineEdit::textChanged,
                     [&statuses](const QString& status) { statuses << status; });
    click("uploadInitialProgPb1");
    EXPECT_FALSE(find<QPushButton>("closePb")->isEnabled());
    EXPECT_FALSE(window->close()) << "the window stays while the board is written";
    ASSERT_TRUE(QTest::qWaitFor([&] { return statuses.contains(QStringLiteral("Ready to upload.")); },
                                initializerWaitLimit));
    EXPECT_EQ(statuses, (QStringList{"Erasing memory...", "Uploading image blink", "No device is available.",
                                     "Ready to upload."}));
    const Bytes flash = server.flash();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(flash.data()), image.size()), image);
    EXPECT_FALSE(server.inBootloader()) << "the board runs its application again";
    EXPECT_TRUE(find<QPushButton>("closePb")->isEnabled());
    EXPECT_TRUE(find<QPushButton>("uploadInitialProgPb1")->isEnabled());
}

struct ReadCase {
    const char* name;
    bool answersProbe;
    Bytes readReply;
    std::uint16_t identifier;
    const char* shown;
    bool writable;
};

class InitializerModuleRead : public InitializerWindow, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(InitializerModuleRead, showsTheModuleTheBoardReports) {
    const ReadCase& entry = GetParam();
    writeConfiguration({});
    const auto board = backend->addBridge(boardIdentity());
    module.answersProbe = entry.answersProbe;
    module.readReply = entry.readReply;
    module.identifier = entry.identifier;
    const auto served = serveModule(board);
    makeWindow();
    EXPECT_EQ(text("currentIdLe"), QString::fromUtf8(entry.shown));
    EXPECT_EQ(find<QPushButton>("writeExtIdPb")->isEnabled(), entry.writable);
    EXPECT_EQ(find<QComboBox>("newIdCb")->isEnabled(), entry.writable);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, InitializerModuleRead,
    ::testing::Values(ReadCase{"known", true, {}, 0x1A2B, "Motor driver", true},
                      ReadCase{"reserved", true, {}, 0x0300, "Display", true},
                      ReadCase{"zero", true, {}, 0x0000, "(invalid)", true},
                      ReadCase{"unknown", true, {}, 0x1234, "(unknown)", true},
                      ReadCase{"noPayload", true, {0xF8, 0x03, 0x00}, 0, "(not available)", false},
                      ReadCase{"silent", false, {}, 0, "(not available)", false}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Without an adapter there is no module to read: the button is not offered
// until a board is attached.
TEST_F(InitializerWindow, readCurrentIdIsOfferedOnlyWithABoard) {
    writeConfiguration({});
    makeWindow();
    EXPECT_FALSE(find<QPushButton>("readExtIdPb")->isEnabled());
    const auto board = backend->addBridge(boardIdentity());
    const auto served = serveModule(board);
    click("updateDevListPb");
    ASSERT_TRUE(find<QPushButton>("readExtIdPb")->isEnabled());
    click("readExtIdPb");
    EXPECT_EQ(text("currentIdLe"), QStringLiteral("Motor driver"));
}

struct WriteCase {
    const char* name;
    bool answersProbe;
    Bytes writeReply;
    const char* message; // empty: written, and read again
};

class InitializerModuleWrite : public InitializerWindow, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(InitializerModuleWrite, reportsHowTheWriteEnded) {
    const WriteCase& entry = GetParam();
    writeConfiguration({});
    const auto board = backend->addBridge(boardIdentity());
    const auto served = serveModule(board);
    makeWindow();
    ASSERT_EQ(text("currentIdLe"), QStringLiteral("Motor driver"));
    find<QComboBox>("newIdCb")->setCurrentIndex(1); // Sensor board, 0x2000
    {
        std::lock_guard lock(module.mutex);
        module.answersProbe = entry.answersProbe;
        module.writeReply = entry.writeReply;
    }
    click("writeExtIdPb");
    if (*entry.message == 0) {
        EXPECT_TRUE(informations.isEmpty()) << informations.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(text("currentIdLe"), QStringLiteral("Sensor board"));
        EXPECT_EQ(served->requests().back(), (Bytes{0xF8, 0x03, 0x03}));
    } else {
        EXPECT_EQ(informations, QStringList{QString::fromUtf8(entry.message)});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, InitializerModuleWrite,
    ::testing::Values(
        WriteCase{"stored", true, {}, ""}, WriteCase{"silent", false, {}, "Could not synchronize."},
        WriteCase{
            "otherCommand", true, {0xF8, 0x05, 0x00}, "Did not receive a valid respond from the device."},
        WriteCase{"noModule", true, {0xF8, 0x04, 0x00}, "No external module was found to program."},
        WriteCase{"otherIdentifier", true, {0xF8, 0x04, 0x02, 0x1A, 0x2B}, "Operation failed."},
        WriteCase{"zero", true, {0xF8, 0x04, 0x02, 0x00, 0x00}, "Operation failed."}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST_F(InitializerWindow, startsInGermanAndSwitchesAllTextsToEnglish) {
    writeConfiguration({});
    makeWindow(QStringLiteral("de"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Trenvik Vesk Initialisierer"));
    EXPECT_EQ(find<QPushButton>("languagePb")->text(), QStringLiteral("Deutsch"));
    EXPECT_EQ(find<QPushButton>("programIdsPb")->text(), QStringLiteral("IDs programmieren"));
    EXPECT_EQ(find<QPushButton>("closePb")->text(), QStringLiteral("Schließen"));
    EXPECT_EQ(text("statusLe"), QStringLiteral("Kein Gerät ist verfügbar."));
    EXPECT_EQ(text("currentIdLe"), QStringLiteral("(nicht verfügbar)"));
    zeb_qt_testing::saveScreenshot(*window, "german");

    QAction* english = find<QPushButton>("languagePb")->menu()->actions().at(0);
    english->trigger();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Trenvik Vesk initializer"));
    EXPECT_EQ(find<QPushButton>("languagePb")->text(), QStringLiteral("English"));
    EXPECT_EQ(find<QPushButton>("programIdsPb")->text(), QStringLiteral("Program IDs"));
    EXPECT_EQ(text("statusLe"), QStringLiteral("No device is available."));
    EXPECT_EQ(text("currentIdLe"), QStringLiteral("(not available)"));
}

} // namespace
