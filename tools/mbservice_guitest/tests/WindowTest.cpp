// The window against libmodbus as the board's slave on a pseudo-terminal:
// real clicks and typing, the messages shown, and the slave's registers.

#include "LibmodbusSlave.h"
#include "ReportFiles.h"
#include "mbservice_guitest/MainWindow.h"
#include "mbservice_guitest/Model.h"
#include "mbservice_guitest/ModelItems.h"
#include "mbservice_guitest/TableDelegate.h"
#include "zeb/qt/gui/widgets/ScienceSpinBox.h"
#include "zeb_qt_testing/Application.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <optional>

namespace {

using namespace mbservice_guitest;
using namespace mbservice_testing;
using modbus_testing::LibmodbusSlave;
using modbus_testing::PtyPair;
using zeb::core::variant::Variant;
using Words = std::vector<std::uint16_t>;

constexpr int allServiceRegisters = 0x10000;

class ServiceWindow : public ::testing::Test {
protected:
    ServiceWindow() {
        window.show();
        QCoreApplication::processEvents(); // the port field fills its list
    }

    void serve(int registers = allServiceRegisters) {
        slave.emplace(pair, 1, modbus_testing::SlaveTables{0, 0, registers, 0}, true);
    }
    void setRegisters(unsigned short address, const Words& words) {
        slave->withTables([&](modbus_mapping_t& tables) {
            std::copy(words.begin(), words.end(), tables.tab_registers + address);
        });
    }
    Words registersAt(unsigned short address, std::size_t count) {
        Words words;
        slave->withTables([&](modbus_mapping_t& tables) {
            words.assign(tables.tab_registers + address, tables.tab_registers + address + count);
        });
        return words;
    }
    // The board's objects of the generated report, and its program identifier.
    void fillBoard(std::uint32_t programId) {
        setRegisters(0xFFFE, {std::uint16_t(programId >> 16), std::uint16_t(programId)});
        setRegisters(16, {0xFFF9});          // setpoint, int16 -7
        setRegisters(20, {0x0001, 0x86A0});  // Counter, int32 100000
        setRegisters(24, {0x4020, 0x0000});  // gain, float 2.5
        setRegisters(28, {0x3FF4, 0, 0, 0}); // Speed, double 1.25
        setRegisters(40, {0x01CC});          // enable, true
        setRegisters(41, {0xC8CC});          // mode, uint8 200
    }

    QPushButton* button(const QString& text) {
        for (QPushButton* candidate : window.findChildren<QPushButton*>())
            if (candidate->text() == text)
                return candidate;
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }
    QTableView* view() { return window.findChild<QTableView*>(); }
    Model* model() { return static_cast<Model*>(view()->model()); }
    QStringList labels() {
        QStringList texts;
        for (const QLabel* label : window.findChildren<QLabel*>())
            if (label->parent() == &window)
                texts << label->text();
        return texts;
    }
    QStringList values() {
        QStringList texts;
        for (int row = 0; row < model()->rowCount(); ++row)
            texts << model()->index(row, Model::ValueColumn).data().toString();
        return texts;
    }

    void openReport(const QByteArray& contents) {
        const QString file = files.write(contents);
        window.askReportFile = [file, this](QWidget*, const QString& caption, const QString&,
                                            const QString& filter) {
            asked << caption + QLatin1Char('|') + filter;
            return file;
        };
        QTest::mouseClick(button(QStringLiteral("&Open...")), Qt::LeftButton);
    }
    // Types the port into the port field and confirms it.
    void choosePort(const std::string& port) {
        QComboBox* field = window.findChild<SerialConfigDialog*>()->findChild<QComboBox*>();
        field->lineEdit()->clear();
        QTest::keyClicks(field, QString::fromStdString(port));
        QTest::keyClick(field, Qt::Key_Return);
    }
    void clickConnect() { QTest::mouseClick(button(QStringLiteral("&Connect")), Qt::LeftButton); }

    // Opens the cell's editor as a double click does.
    QWidget* editCell(int row, int column) {
        const QModelIndex index = model()->index(row, column);
        view()->setCurrentIndex(index);
        view()->edit(index);
        return view()->indexWidget(index) ? view()->indexWidget(index) : QApplication::focusWidget();
    }
    QPushButton* rowButton(int row, const QString& text) {
        editCell(row, Model::OperationsColumn);
        for (QPushButton* candidate : view()->viewport()->findChildren<QPushButton*>())
            if (candidate->text() == text && candidate->property("buttonRow").toInt() == row)
                return candidate;
        ADD_FAILURE() << "no row button " << text.toStdString();
        return nullptr;
    }
    // Return commits the edit, which the delegate carries out on the next
    // turn of the event loop.
    void commit(QWidget* editor) {
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    QColor background(int row) {
        return model()->index(row, Model::ValueColumn).data(Qt::BackgroundRole).value<QColor>();
    }

    ReportFiles files;
    CollectedMessages messages;
    PtyPair pair;
    std::optional<LibmodbusSlave> slave;
    QStringList asked;
    MainWindow window{messages.sink()};
};

const QString serviceUnknownString = QStringLiteral("error: Unnown data type \"string\"!");

TEST_F(ServiceWindow, connectsChecksTheProgramAndReadsEveryRow) {
    serve();
    fillBoard(0x1a2b);
    openReport(generatedReport());
    EXPECT_EQ(asked, QStringList{"Open Report|Velorin Reports (report.xml)"});
    EXPECT_TRUE(labels().contains(QStringLiteral("Expected program identifier: 0x00001a2b")));
    choosePort(pair.devicePath());
    clickConnect();
    EXPECT_EQ(messages.shown, QStringList{serviceUnknownString});
    EXPECT_TRUE(labels().contains(QStringLiteral("Real program identifier: 0x00001a2b")));
    // Counter, Speed, enable, gain, label, mode, setpoint.
    EXPECT_EQ(values(), (QStringList{"100000", "1.25", "true", "2.5", "hello", "200", "-7"}));
    EXPECT_TRUE(model()->index(0, Model::ValueColumn).data(ValueRole).value<Variant>().holds<std::int32_t>());
    EXPECT_FALSE(button(QStringLiteral("&Open..."))->isEnabled());
    EXPECT_TRUE(button(QStringLiteral("R&ead all"))->isEnabled());
    EXPECT_FALSE(window.findChild<SerialConfigDialog*>()->isEnabled());
    zeb_qt_testing::saveScreenshot(window, "connected");

    QTest::mouseClick(button(QStringLiteral("&Disconnect")), Qt::LeftButton);
    EXPECT_TRUE(labels().contains(QStringLiteral("Not connected")));
    EXPECT_TRUE(button(QStringLiteral("&Open..."))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("Wr&ite all"))->isEnabled());
}

TEST_F(ServiceWindow, otherProgramIsReportedAndEveryRowReadAllTheSame) {
    serve();
    fillBoard(0x5555);
    openReport(generatedReport());
    choosePort(pair.devicePath());
    clickConnect();
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(
        messages.shown[0].startsWith(QStringLiteral("error: Real program identifier does not match")));
    EXPECT_EQ(messages.shown[1], serviceUnknownString);
    EXPECT_EQ(values().last(), QStringLiteral("-7"));
}

TEST_F(ServiceWindow, withoutReportTheProgramCannotBeVerified) {
    serve();
    fillBoard(0x1a2b);
    choosePort(pair.devicePath());
    clickConnect();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].startsWith(QStringLiteral("error: Unable to verify program identifier")));
    EXPECT_EQ(model()->rowCount(), 0);
}

TEST_F(ServiceWindow, withoutPortNothingConnects) {
    clickConnect();
    EXPECT_EQ(messages.shown, QStringList{"error: Unable to establish connection!"});
    EXPECT_TRUE(labels().contains(QStringLiteral("Not connected")));
    EXPECT_TRUE(button(QStringLiteral("&Open..."))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("R&ead all"))->isEnabled());
}

TEST_F(ServiceWindow, rowButtonsAskOnlyWhileConnected) {
    openReport(generatedReport());
    QTest::mouseClick(rowButton(6, QStringLiteral("&Read")), Qt::LeftButton);
    EXPECT_EQ(messages.shown, QStringList{"error: Not connected!"});
}

TEST_F(ServiceWindow, editedValueIsMarkedUntilWritten) {
    serve();
    fillBoard(0x1a2b);
    openReport(generatedReport());
    choosePort(pair.devicePath());
    clickConnect();
    messages.shown.clear();
    const int setpoint = 6;
    auto* editor = qobject_cast<QSpinBox*>(editCell(setpoint, Model::ValueColumn));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->value(), -7);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("5"));
    commit(editor);
    const Variant edited = model()->index(setpoint, Model::ValueColumn).data(ValueRole).value<Variant>();
    EXPECT_TRUE(edited.holds<std::int16_t>());
    EXPECT_EQ(edited.get<std::int16_t>(), 5);
    EXPECT_EQ(background(setpoint), TableDelegate::changedValueColour);
    EXPECT_EQ(registersAt(16, 1), Words{0xFFF9}) << "nothing is written before Write";

    QTest::mouseClick(rowButton(setpoint, QStringLiteral("&Write")), Qt::LeftButton);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(registersAt(16, 1), Words{5});
    EXPECT_EQ(background(setpoint), window.palette().color(QPalette::Window));
}

TEST_F(ServiceWindow, objectIdentifierEditMovesTheRowsReads) {
    serve();
    fillBoard(0x1a2b);
    setRegisters(30, {0x0042});
    openReport(generatedReport());
    choosePort(pair.devicePath());
    clickConnect();
    auto* editor = qobject_cast<QSpinBox*>(editCell(6, Model::ObjectIdColumn));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->minimum(), 1);
    EXPECT_EQ(editor->maximum(), 65535);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("30"));
    commit(editor);
    QTest::mouseClick(rowButton(6, QStringLiteral("&Read")), Qt::LeftButton);
    EXPECT_EQ(values().last(), QStringLiteral("66"));
}

// Without a program identifier nothing is read at connect time: the cells
// still hold the report's default values as text.
TEST_F(ServiceWindow, writeAllWritesDefaultsAndRefusesEmptyCells) {
    serve(64); // no program identifier registers
    openReport(generatedReport());
    choosePort(pair.devicePath());
    clickConnect();
    EXPECT_EQ(messages.shown, (QStringList{"error: Unable to retrieve program identifier!",
                                           "error: Skipping initial read due to previous errors!"}));
    EXPECT_TRUE(labels().contains(QStringLiteral("Real program identifier: 0x00000000")));
    messages.shown.clear();
    QTest::mouseClick(button(QStringLiteral("Wr&ite all")), Qt::LeftButton);
    EXPECT_EQ(messages.shown,
              (QStringList{serviceUnknownString, "error: Error writing value with identifier 41!"}));
    EXPECT_EQ(registersAt(24, 2), (Words{0x4090, 0x0000})) << "gain's default 4.5";
    EXPECT_EQ(registersAt(40, 1), Words{0x01CC}) << "enable's default true";
    EXPECT_EQ(registersAt(41, 1), Words{0}) << "mode has no value to write";
}

TEST_F(ServiceWindow, silentBoardEmptiesTheRowRead) {
    serve();
    fillBoard(0x1a2b);
    openReport(generatedReport());
    choosePort(pair.devicePath());
    clickConnect();
    slave.reset();
    messages.shown.clear();
    QTest::mouseClick(rowButton(6, QStringLiteral("&Read")), Qt::LeftButton);
    EXPECT_EQ(messages.shown, QStringList{"error: Error retrieving value with identifier 16!"});
    EXPECT_EQ(values().last(), QString());
}

TEST_F(ServiceWindow, closingWhileConnectedDisconnects) {
    serve();
    fillBoard(0x1a2b);
    choosePort(pair.devicePath());
    clickConnect();
    ASSERT_TRUE(button(QStringLiteral("&Disconnect")));
    window.close();
    EXPECT_TRUE(labels().contains(QStringLiteral("Not connected")));
    EXPECT_TRUE(button(QStringLiteral("&Connect")));
}

// The value editor each data type gets, and what a commit stores.
struct EditorCase {
    const char* type;
    const char* editorClass;
    int minimum;
    int maximum;
    const char* committed = "1"; // the text form of the value "1" after a commit
};

class ValueEditors : public ::testing::TestWithParam<EditorCase> {};

TEST_P(ValueEditors, fitTheRowsType) {
    const EditorCase& entry = GetParam();
    QWidget parent;
    Model model(&parent, [](QWidget*, QMessageBox::Icon, const QString&) {});
    model.appendRow({new NameModelItem(QStringLiteral("x")),
                     new TypeModelItem(QString::fromLatin1(entry.type)),
                     new ValueModelItem(Variant::fromStdString("1")),
                     new AccessModelItem(QStringLiteral("read-write")), new ObjectIDModelItem(1)});
    TableDelegate delegate(&model);
    const std::unique_ptr<QWidget> editor(
        delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, Model::ValueColumn)));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->inherits(entry.editorClass)) << editor->metaObject()->className();
    if (auto* spinBox = qobject_cast<QSpinBox*>(editor.get())) {
        EXPECT_EQ(spinBox->minimum(), entry.minimum);
        EXPECT_EQ(spinBox->maximum(), entry.maximum);
    }
    delegate.setEditorData(editor.get(), model.index(0, Model::ValueColumn));
    delegate.setModelData(editor.get(), &model, model.index(0, Model::ValueColumn));
    const Variant stored = model.index(0, Model::ValueColumn).data(ValueRole).value<Variant>();
    EXPECT_EQ(stored.typeName(), entry.type);
    EXPECT_EQ(stored.toString(), entry.committed);
    EXPECT_EQ(model.index(0, Model::ValueColumn).data(Qt::BackgroundRole).value<QColor>(),
              QColor(255, 128, 128, 255));
}

INSTANTIATE_TEST_SUITE_P(
    Types, ValueEditors,
    ::testing::Values(
        EditorCase{"int8", "QSpinBox", -128, 127}, EditorCase{"uint8", "QSpinBox", 0, 255},
        EditorCase{"int16", "QSpinBox", -32768, 32767}, EditorCase{"uint16", "QSpinBox", 0, 65535},
        EditorCase{"int32", "QSpinBox", INT_MIN, INT_MAX}, EditorCase{"uint32", "QLineEdit", 0, 0},
        EditorCase{"int64", "QLineEdit", 0, 0}, EditorCase{"uint64", "QLineEdit", 0, 0},
        EditorCase{"float", "zeb::qt::gui::widgets::ScienceSpinBox", 0, 0},
        EditorCase{"double", "zeb::qt::gui::widgets::ScienceSpinBox", 0, 0},
        EditorCase{"bool", "QComboBox", 0, 0, "true"}, EditorCase{"string", "QLineEdit", 0, 0}),
    [](const ::testing::TestParamInfo<EditorCase>& info) { return std::string(info.param.type); });

// The integer types wider than a spin box: their whole range is typed into
// the real editor, and one past either end is refused as it is typed.
struct WideIntegerCase {
    const char* type;
    const char* highest;
    const char* pastHighest; // the highest with one more digit
    const char* lowest;
    const char* pastLowest;
};

class WideIntegerEditors : public ::testing::TestWithParam<WideIntegerCase> {};

TEST_P(WideIntegerEditors, takeTheTypesWholeRange) {
    const WideIntegerCase& entry = GetParam();
    QWidget parent;
    Model model(&parent, [](QWidget*, QMessageBox::Icon, const QString&) {});
    model.appendRow({new NameModelItem(QStringLiteral("x")), new TypeModelItem(QString::fromLatin1(entry.type)),
                     new ValueModelItem(Variant::fromStdString("1")),
                     new AccessModelItem(QStringLiteral("read-write")), new ObjectIDModelItem(1)});
    TableDelegate delegate(&model);
    const QModelIndex cell = model.index(0, Model::ValueColumn);
    const auto typed = [&](const char* text) {
        const std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), cell));
        auto* lineEdit = qobject_cast<QLineEdit*>(editor.get());
        if (!lineEdit)
            return std::string("no line edit");
        delegate.setEditorData(lineEdit, cell);
        lineEdit->selectAll();
        QTest::keyClicks(lineEdit, QString::fromLatin1(text));
        if (!lineEdit->hasAcceptableInput())
            return "not acceptable: " + lineEdit->text().toStdString();
        delegate.setModelData(lineEdit, &model, cell);
        const Variant stored = cell.data(ValueRole).value<Variant>();
        return stored.typeName() + " " + stored.toString();
    };
    const std::string type = entry.type;
    EXPECT_EQ(typed(entry.highest), type + " " + entry.highest);
    EXPECT_EQ(typed(entry.lowest), type + " " + entry.lowest);
    // The keystroke that would leave the range is refused.
    EXPECT_EQ(typed(entry.pastHighest), type + " " + entry.highest);
    EXPECT_NE(typed(entry.pastLowest), type + " " + entry.pastLowest);
}

INSTANTIATE_TEST_SUITE_P(
    Types, WideIntegerEditors,
    ::testing::Values(
        WideIntegerCase{"uint32", "4294967295", "42949672950", "0", "-1"},
        WideIntegerCase{"int64", "9223372036854775807", "92233720368547758070", "-9223372036854775808",
                        "-9223372036854775809"},
        WideIntegerCase{"uint64", "18446744073709551615", "184467440737095516150", "0", "-1"}),
    [](const ::testing::TestParamInfo<WideIntegerCase>& info) { return std::string(info.param.type); });

TEST(TableDelegateButtons, askForTheirRow) {
    QWidget parent;
    Model model(&parent, [](QWidget*, QMessageBox::Icon, const QString&) {});
    for (int row = 0; row < 4; ++row)
        model.appendRow(new NameModelItem(QStringLiteral("x")));
    TableDelegate delegate(&model);
    QSignalSpy requests(&delegate, &TableDelegate::rowRequest);
    const std::unique_ptr<QWidget> row(
        delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(3, Model::OperationsColumn)));
    for (QPushButton* button : row->findChildren<QPushButton*>())
        QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0], (QVariantList{true, 3}));
    EXPECT_EQ(requests[1], (QVariantList{false, 3}));
}

} // namespace
