// The GUI uploader against the simulated ROM bootloader on a simulated
// bridge: real clicks, the enabled controls after each step, and what lands
// in the simulated flash and in the files.

#include "uploader_gui/Window.h"

#include "Stm32PtyBoardServer.h"
#include "orvocom/com/USBXpressPtyBackend.h"
#include "testing/TemporaryDirectory.h"
#include "trenvik/bootloader/HexImage.h"
#include "zeb/qt/log/Log.h"
#include "zeb_qt_testing/Application.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

using trenvik::bootloader::simulation::Bytes;
using trenvik::bootloader::simulation::Stm32BootloaderSimulator;
using trenvik::bootloader::simulation::Stm32PtyBoardServer;
using uploader_gui::Prompts;
using uploader_gui::Window;

// Milliseconds, as qWaitFor takes them. A wait ends as soon as its condition holds, so the limit
// costs time only in a failing test.
constexpr int uploaderWaitLimit = 20000;

// What the prompts were asked and what they answer.
struct ScriptedPrompts {
    // Left empty, this acts like a cancelled file dialog, on which the window gives up.
    QString fileName;
    QString filter = QStringLiteral("*.bin");
    Prompts::Answer answer = Prompts::Answer::No;
    QStringList asked;

    // The callables capture this object by pointer, so it must stay in place while the window
    // lives. In return, a test can change the file name, filter or answer after the window is
    // built, and the next prompt uses the new values.
    Prompts prompts() {
        Prompts result;
        const auto file = [this](QWidget*, const QString& caption, const QString&, const QString& filters,
                                 QString* selected) {
            // The preselected filter is recorded before it is overwritten, so the entry shows what
            // the window offered, such as "Load image to upload|*.bin;;*.hex;;*.*|*.bin".
            asked << caption + QLatin1Char('|') + filters + QLatin1Char('|') + *selected;
            *selected = filter;
            return fileName;
        };
        result.openFile = file;
        result.saveFile = file;
        result.question = [this](QWidget*, const QString& title, const QString& text) {
            asked << title + QLatin1Char('|') + text;
            return answer;
        };
        result.warning = [this](QWidget*, const QString& title, const QString& text) {
            asked << title + QLatin1Char('|') + text;
        };
        return result;
    }
};

// Holds a window together with the simulated backend, the board's server, the scripted prompts and
// a directory for files. A test plugs in a board with serveBoard, builds the window with
// makeWindow, and then works through clicks, the status text and the log lines.
class UploaderWindow : public zeb_qt_testing::SettingsTest {
protected:
    UploaderWindow() { zeb::qt::log::Log::init(false); }
    ~UploaderWindow() override {
        // The window must go before the log is shut down, because its view shows the log's
        // document. The members would be destroyed only after this body has run.
        window.reset();
        zeb::qt::log::Log::done();
    }

    void makeWindow() {
        // Built in place, since a QWidget can be neither copied nor moved.
        window.emplace(backend, prompts.prompts());
        window->show();
    }

    // Adds a board to the backend and puts the simulated bootloader behind it. Called before
    // makeWindow, the window finds the board at its start; called afterwards, the window has to
    // notice the arrival.
    void serveBoard(Bytes applicationOutput = {}, trenvik::bootloader::simulation::Stm32Faults faults = {}) {
        board = backend->addBoard("Trenvik Vesk");
        server.emplace(board, std::move(faults), std::move(applicationOutput));
    }

    // Finds a control by its visible text, so a changed label has to be changed in the tests too.
    // An unknown text is recorded as a failure and gives null.
    template <class Widget = QPushButton> Widget* control(const QString& text) {
        for (Widget* widget : window->findChildren<Widget*>())
            if (widget->text() == text)
                return widget;
        ADD_FAILURE() << "no control " << text.toStdString();
        return nullptr;
    }
    // The spin boxes come in the order the window's layouts adopted them: 0 is the device
    // selector, 1 the start address, 2 the number of blocks and 3 the block size.
    QSpinBox* selector() { return window->findChildren<QSpinBox*>().at(0); }

    // The enabled controls of the two button rows, in their order.
    QStringList enabled() {
        QStringList result;
        if (selector()->isEnabled())
            result << QStringLiteral("selector");
        for (const char* text : {"Open", "Close", "Reset device", "Enter bootloader", "Erase memory",
                                 "Upload image", "Download image", "Cancel"}) {
            // This one control is a check box, so it must be looked up by another type; the cast
            // gives both branches the same pointer type.
            QWidget* widget = QString::fromLatin1(text) == QLatin1String("Enter bootloader")
                                  ? static_cast<QWidget*>(control<QCheckBox>(QString::fromLatin1(text)))
                                  : control(QString::fromLatin1(text));
            if (widget->isEnabled())
                result << QString::fromLatin1(text);
        }
        return result;
    }
    QString status() {
        // The status label is known by its centred alignment, which the window sets on no other
        // label. Centring a second one would make this lookup ambiguous.
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->alignment() == Qt::AlignCenter)
                return label->text();
        return {};
    }
    QStringList logLines() {
        // Log lines may still be on their way as events, so these are handled before the text is
        // read. Empty parts are skipped, so the final newline adds no empty line.
        QCoreApplication::processEvents();
        return zeb::qt::log::Log::singleton().toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Lets the log take the lines still on their way before it is emptied.
    void clearLog() {
        QCoreApplication::processEvents();
        zeb::qt::log::Log::singleton().clear();
    }
    // Sends real mouse events, which a disabled button ignores. The window's slot has returned
    // when this does, so the prompts it asked are already recorded.
    void click(const QString& text) { QTest::mouseClick(control(text), Qt::LeftButton); }
    // Handles events while it waits. A status that already holds ends the wait at once, so the
    // action before it must have changed the text.
    bool waitForStatus(const QString& text) {
        return QTest::qWaitFor([&] { return status() == text; }, uploaderWaitLimit);
    }
    // Leaves one "Bootloader is ready." line in the log, which tests that count those lines must
    // include or clear. A failed assertion leaves this helper, not the test that called it.
    void openBootloader() {
        click(QStringLiteral("Open"));
        control<QCheckBox>(QStringLiteral("Enter bootloader"))->setChecked(true);
        click(QStringLiteral("Reset device"));
        ASSERT_TRUE(waitForStatus(QStringLiteral("Bootloader is ready.")));
    }
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = QString::fromStdString((directory.path() / name.toStdString()).string());
        // The file is closed and flushed when this local object goes out of scope, so the window
        // can read the complete contents afterwards.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QByteArray flashAt(std::uint32_t address, int size) {
        const Bytes flash = server->flash();
        // Turns an address into an index into the flash bytes: 0x08000400 becomes 1024. The whole
        // range asked for must lie inside the flash, as nothing here checks it.
        const std::size_t offset = address - Stm32BootloaderSimulator::flashStart;
        return QByteArray(reinterpret_cast<const char*>(flash.data() + offset), size);
    }

    const std::shared_ptr<orvocom::com::USBXpressPtyBackend> backend =
        std::make_shared<orvocom::com::USBXpressPtyBackend>();
    std::shared_ptr<orvocom::com::USBXpressPtyBoard> board;
    std::optional<Stm32PtyBoardServer> server;
    ScriptedPrompts prompts;
    testing_support::TemporaryDirectory directory;
    // Optional, so that a test decides whether the board or the window comes first.
    std::optional<Window> window;
};

// Its 22 bytes are no multiple of four, so uploads also cover an image whose last group of four is
// incomplete. The space after \x08 ends the escape, which a hexadecimal digit would extend.
const QByteArray uploaderTestImage = QByteArrayLiteral("\x01\x02\x03\x04\x05\x06\x07\x08 image bytes!!");

TEST_F(UploaderWindow, withoutBoardOffersNothingUntilOneIsPluggedIn) {
    makeWindow();
    EXPECT_EQ(enabled(), QStringList());
    // No "Device 1 of 1" when there is no device.
    EXPECT_EQ(selector()->text(), QStringLiteral("No board found"));
    EXPECT_EQ(status(), QStringLiteral("Disconnected"));
    zeb_qt_testing::saveScreenshot(*window, "window-without-board");
    // Plugged in after the window was built, so Open can become enabled only if the window notices
    // the arrival by itself.
    serveBoard();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return control(QStringLiteral("Open"))->isEnabled(); }, uploaderWaitLimit));
    EXPECT_EQ(enabled(), (QStringList{"selector", "Open"}));
    EXPECT_EQ(selector()->text(), QStringLiteral("Device 1 of 1"));
    zeb_qt_testing::saveScreenshot(*window, "window");
}

// Each step of the button state machine and the controls it leaves enabled.
TEST_F(UploaderWindow, buttonsFollowTheClientState) {
    serveBoard();
    makeWindow();
    // Open and the selector are missing because a device is connected, and Cancel because no
    // operation is running.
    const QStringList bootloaderReady{"Close",        "Reset device", "Enter bootloader",
                                      "Erase memory", "Upload image", "Download image"};
    struct Step {
        const char* action;
        QString status;
        QStringList enabledAfter;
    };
    // The steps build on each other: each starts in the state the one before it left, so their
    // order cannot be changed freely.
    const std::vector<Step> steps{
        {"start", "Disconnected", {"selector", "Open"}},
        {"Open", "Connected", {"Close", "Reset device", "Enter bootloader"}},
        {"Reset into bootloader", "Bootloader is ready.", bootloaderReady},
        {"Erase memory", "Bootloader is ready.", bootloaderReady},
        {"Close", "Disconnected", {"selector", "Open"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        const QString action = QString::fromLatin1(step.action);
        if (action == QLatin1String("Reset into bootloader")) {
            control<QCheckBox>(QStringLiteral("Enter bootloader"))->setChecked(true);
            click(QStringLiteral("Reset device"));
        } else if (action == QLatin1String("Erase memory")) {
            click(action);
            // The status reads "Bootloader is ready." both before and after an erase. These two
            // checks show that the erase has begun, without which the wait below could pass on the
            // old text.
            EXPECT_EQ(enabled(), QStringList()) << "nothing while erasing";
            EXPECT_EQ(status(), QStringLiteral("Erasing memory"));
        } else if (action != QLatin1String("start")) {
            click(action);
        }
        ASSERT_TRUE(waitForStatus(step.status));
        EXPECT_EQ(enabled(), step.enabledAfter);
    }
    // Compares the whole log, so a message logged twice or in another order fails as well. The
    // "start" step adds no line.
    EXPECT_EQ(logLines(),
              (QStringList{"Connected to device 1.", "Resetting device.", "Bootloader is ready.",
                           "Erasing memory.", "Bootloader is ready.", "Disconnected from device."}));
}

TEST_F(UploaderWindow, yesToTheEraseQuestionErasesThenUploads) {
    serveBoard();
    makeWindow();
    openBootloader();
    prompts.fileName = writeFile(QStringLiteral("image.bin"), uploaderTestImage);
    prompts.answer = Prompts::Answer::Yes;
    // Removes the ready line that openBootloader left, so that the count below starts from zero.
    clearLog();
    click(QStringLiteral("Upload image"));
    // Two ready lines are due, one after the erase and one after the upload that follows without
    // another click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return logLines().count(QStringLiteral("Bootloader is ready.")) == 2; },
                                uploaderWaitLimit));
    EXPECT_EQ(logLines(), (QStringList{"Erasing memory.", "Bootloader is ready.", "Uploading image.",
                                       "Bootloader is ready."}));
    EXPECT_EQ(flashAt(0x08000000, uploaderTestImage.size()), uploaderTestImage);
    zeb_qt_testing::saveScreenshot(*window, "after_upload");
    EXPECT_EQ(prompts.asked, (QStringList{"Load image to upload|*.bin;;*.hex;;*.*|*.bin",
                                          "Upload image|Erase memory before uploading?"}));
    // The stored value is the file's directory without its name, which the next file dialog starts
    // from.
    EXPECT_EQ(QSettings().value(QLatin1String(Window::loadDirectoryKey)).toString(),
              QString::fromStdString(directory.path().string()));
}

// Which files are read as Intel HEX, and where their image lands.
struct UploadCase {
    const char* fileName;
    const char* filter;
    bool hexContents;
    // For a file taken as binary this is the start address field's default; for one taken as HEX
    // it is the address in its records.
    std::uint32_t expectedAddress;
    bool expectedRaw; // the file's own bytes land in flash
};

class UploaderFileKinds : public UploaderWindow, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(UploaderFileKinds, uploadTheImageTheFilterAndNameAskFor) {
    const UploadCase& upload = GetParam();
    serveBoard();
    makeWindow();
    openBootloader();
    // Lies 1024 bytes above the field's default, so the place where the image lands shows which of
    // the two addresses was used.
    const std::uint32_t hexAddress = 0x08000400;
    const QByteArray contents = upload.hexContents
                                    ? trenvik::bootloader::toHexImage(uploaderTestImage, hexAddress)
                                    : uploaderTestImage;
    prompts.fileName = writeFile(QString::fromLatin1(upload.fileName), contents);
    prompts.filter = QString::fromLatin1(upload.filter);
    click(QStringLiteral("Upload image"));
    // The first ready line comes from openBootloader and the second from the upload. The scripted
    // answer is No by default, so no erase adds a third.
    ASSERT_TRUE(QTest::qWaitFor([&] { return logLines().count(QStringLiteral("Bootloader is ready.")) == 2; },
                                uploaderWaitLimit));
    // A HEX file taken as binary must land as its own text, colons and digits included, and not as
    // the image it describes.
    const QByteArray expected = upload.expectedRaw ? contents : uploaderTestImage;
    EXPECT_EQ(flashAt(upload.expectedAddress, expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UploaderFileKinds,
    ::testing::Values(UploadCase{"image.bin", "*.bin", false, 0x08000000, true},
                      UploadCase{"image.hex", "*.hex", true, 0x08000400, false},
                      UploadCase{"image.hex", "*.*", true, 0x08000400, false},
                      // The extension test is case-sensitive: binary at the field's address.
                      UploadCase{"image.HEX", "*.*", true, 0x08000000, true}));

// Every image that cannot be written is refused, saying why, before the
// erase question: the board keeps what it held, even with Yes the answer.
TEST_F(UploaderWindow, imagesThatCannotBeWrittenAreRefusedBeforeTheEraseQuestion) {
    serveBoard();
    makeWindow();
    openBootloader();
    // A first, valid upload puts known bytes into the flash, so that the comparison at the end can
    // tell an untouched board from an erased one.
    prompts.fileName = writeFile(QStringLiteral("earlier.bin"), uploaderTestImage);
    click(QStringLiteral("Upload image"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return logLines().count(QStringLiteral("Bootloader is ready.")) == 2; },
                                uploaderWaitLimit));
    ASSERT_EQ(flashAt(0x08000000, uploaderTestImage.size()), uploaderTestImage);

    // The %1 stays in the text until the loop knows the file's path and fills it in.
    const QString notParsed = QStringLiteral("Could not parse HEX file! In \"%1\", ");
    const struct {
        const char* fileName;
        const char* filter;
        QByteArray contents;
        QString refusal; // %1 the file's path
    } cases[] = {
        {"broken.hex", "*.hex", ":10zz\r\n",
         notParsed + "line 1 is no Intel HEX record (a colon, then pairs of hexadecimal digits whose sum ends in "
                     "00)."},
        {"top.hex", "*.hex", ":02000004FFFFFC\r\n:04FFFC0001020304F7\r\n:00000001FF\r\n",
         "File \"%1\": The image of 4 bytes at address 0xfffffffc does not lie inside the board's flash "
         "(0x08000000 to 0x0801ffff)."},
        {"empty.bin", "*.bin", "", "File \"%1\" holds no data to upload."},
        {"end-only.hex", "*.hex", ":00000001FF\r\n", "File \"%1\" holds no data to upload."},
        {"zero-lengths.hex", "*.*", ":020000040800F2\r\n:00001000F0\r\n:00000001FF\r\n",
         "File \"%1\" holds no data to upload."},
        {"overlap.hex", "*.hex",
         ":020000040800F2\n:1000000011111111111111111111111111111111E0\n"
         ":1000080022222222222222222222222222222222C8\n:00000001FF\n",
         notParsed + "lines 2 and 3 both hold data for address 0x08000008: the records overlap."},
        {"segment.hex", "*.hex", ":020000021000EC\r\n:0400000001020304F2\r\n:00000001FF\r\n",
         notParsed + "line 1 holds a record of type 02 (extended segment address), which this reader does not "
                     "take (only 00, 01, 04 and 05)."},
        {"huge.bin", "*.bin", QByteArray(Stm32BootloaderSimulator::flashSize + 1, 'x'),
         "File \"%1\" is larger than any image of the board's flash (131072 bytes) can be."},
        {"unaligned.bin", "*.bin", "four", "File \"%1\" starts at address 0x08000002, which is not a multiple of four."},
    };
    prompts.answer = Prompts::Answer::Yes;
    for (const auto& given : cases) {
        SCOPED_TRACE(given.fileName);
        // Box 1 is the start address. It is set in each round so that the odd start of
        // unaligned.bin, which leaves a remainder of 2 when divided by four, does not carry over
        // to another case.
        window->findChildren<QSpinBox*>().at(1)->setValue(
            QString::fromLatin1(given.fileName) == QLatin1String("unaligned.bin") ? 0x08000002 : 0x08000000);
        prompts.fileName = writeFile(QString::fromLatin1(given.fileName), given.contents);
        prompts.filter = QString::fromLatin1(given.filter);
        prompts.asked.clear();
        clearLog();
        click(QStringLiteral("Upload image"));
        const QString refusal = given.refusal.arg(prompts.fileName);
        // Exactly two entries, the file dialog and the warning, prove that the erase question was
        // not asked. No wait is needed, because the checks run inside the click.
        EXPECT_EQ(prompts.asked,
                  (QStringList{"Load image to upload|*.bin;;*.hex;;*.*|*.bin", "Upload image|" + refusal}));
        EXPECT_EQ(logLines(), QStringList{refusal});
        EXPECT_EQ(status(), QStringLiteral("Bootloader is ready."));
        EXPECT_TRUE(control(QStringLiteral("Upload image"))->isEnabled());
    }
    // Nothing was erased or written meanwhile.
    QTest::qWait(0);
    EXPECT_EQ(flashAt(0x08000000, uploaderTestImage.size()), uploaderTestImage);
}

// Memory outside the flash is not read: refused before the board is asked.
TEST_F(UploaderWindow, aDownloadOutsideTheFlashIsRefusedBeforeTheBoardIsAsked) {
    serveBoard();
    makeWindow();
    openBootloader();
    // With the block size left at 256, two blocks from here are 512 bytes and would end 256 bytes
    // past the last flash address, 0x0801ffff.
    window->findChildren<QSpinBox*>().at(1)->setValue(0x0801ff00); // start address
    window->findChildren<QSpinBox*>().at(2)->setValue(2);          // number of blocks
    prompts.asked.clear();
    clearLog();
    click(QStringLiteral("Download image"));
    const QString refusal = QStringLiteral("The memory to download of 512 bytes at address 0x0801ff00 does not lie "
                                           "inside the board's flash (0x08000000 to 0x0801ffff).");
    EXPECT_EQ(prompts.asked, QStringList{"Download image|" + refusal});
    EXPECT_EQ(logLines(), QStringList{refusal});
    EXPECT_EQ(status(), QStringLiteral("Bootloader is ready."));
    EXPECT_TRUE(control(QStringLiteral("Download image"))->isEnabled());
}

TEST_F(UploaderWindow, downloadSavesTheFlashAsHexOrBinary) {
    serveBoard();
    Bytes flash(Stm32BootloaderSimulator::flashSize, 0xFF);
    // The product wraps to a byte: index 37 gives 259, stored as 3. As 7 is odd, each run of 256
    // bytes holds every byte value once, among them the line end characters that a text-mode file
    // could alter.
    for (std::size_t index = 0; index < 512; ++index)
        flash[index] = std::uint8_t(index * 7);
    server->setFlash(flash);
    makeWindow();
    openBootloader();
    // Two blocks of the default 256 bytes cover just the 512 patterned bytes.
    window->findChildren<QSpinBox*>().at(2)->setValue(2); // number of blocks
    for (const char* filter : {"*.bin", "*.hex"}) {
        SCOPED_TRACE(filter);
        prompts.filter = QString::fromLatin1(filter);
        // Skipping the star turns "*.hex" into ".hex", so the two rounds write dump.bin and
        // dump.hex.
        prompts.fileName =
            QString::fromStdString((directory.path() / "dump").string()) + QString::fromLatin1(filter + 1);
        click(QStringLiteral("Download image"));
        // Checked right after the click, while the download is still running; the click has also
        // replaced the earlier ready text, so the wait below cannot pass on it.
        EXPECT_TRUE(control(QStringLiteral("Cancel"))->isEnabled());
        ASSERT_TRUE(waitForStatus(QStringLiteral("Bootloader is ready.")));
        QFile file(prompts.fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray saved = file.readAll();
        // The HEX text is parsed back so that both rounds compare plain bytes. The start it yields
        // shows that the file carries the address the download began at.
        if (prompts.filter == QLatin1String("*.hex")) {
            QByteArray image;
            qint64 start = -1;
            QString problem;
            ASSERT_TRUE(trenvik::bootloader::parseHexImage(saved, image, start, problem));
            EXPECT_EQ(start, 0x08000000);
            saved = image;
        }
        EXPECT_EQ(saved, flashAt(0x08000000, 512));
    }
}

TEST_F(UploaderWindow, bootloaderThatNeverAnswersDisconnects) {
    trenvik::bootloader::simulation::Stm32Faults silent;
    // Set to zero, so that the simulated board gives no answer from the beginning.
    silent.silentAfterBytes = 0;
    serveBoard({}, silent);
    makeWindow();
    click(QStringLiteral("Open"));
    control<QCheckBox>(QStringLiteral("Enter bootloader"))->setChecked(true);
    click(QStringLiteral("Reset device"));
    // Opening has already changed the status to "Connected", so this wait ends only when the
    // connection has been given up.
    ASSERT_TRUE(waitForStatus(QStringLiteral("Disconnected")));
    EXPECT_EQ(enabled(), (QStringList{"selector", "Open"}));
    const QStringList lines = logLines();
    ASSERT_GE(lines.size(), 2);
    // The reason must stand directly before the closing line. The earlier lines about opening and
    // resetting are left out of the comparison.
    EXPECT_EQ(lines.mid(lines.size() - 2),
              (QStringList{"The board did not answer within 1000 ms while entering its bootloader.",
                           "Disconnected from device."}));
}

TEST_F(UploaderWindow, applicationLinesAppearWithoutTheirLineEnd) {
    serveBoard(Bytes{'h', 'e', 'l', 'l', 'o', '\r', '\n'});
    makeWindow();
    click(QStringLiteral("Open"));
    // The check box stays unticked, so the board starts its application, whose output then reaches
    // the log.
    click(QStringLiteral("Reset device"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return logLines().contains(QStringLiteral("Received message: hello")); }, uploaderWaitLimit));
    // Received lines leave the status alone, and without the bootloader no ready text replaces it.
    EXPECT_EQ(status(), QStringLiteral("Connected"));
}

} // namespace
