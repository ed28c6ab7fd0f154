/*
 * Drives the four dialogs through their child widgets, found by type, and checks what they show
 * and return. The tests of the time slice, rename and variable dialogs show them without exec, or
 * not at all, and send keys or set values directly. The message box can be reached only through
 * its blocking exec, so its fixture inspects it from a timer. The fixtures build on each other:
 * Dialogs sets the language, and its subclasses add the type table or the help system.
 */
#include "orvogen/Singletons.h"
#include "orvogen/model/TypeRegistry.h"
#include "testing/BuildTree.h"
#include "tolvane/HelpSystem.h"
#include "tolvane/HelpWindow.h"
#include "tolvane/gui/CreateVariableDialog.h"
#include "tolvane/gui/HelpMessageBox.h"
#include "tolvane/gui/RenameDialog.h"
#include "tolvane/gui/TimeSliceDialog.h"
#include "util/XmlSerializer.h"
#include "zeb/qt/gui/widgets/DoubleSpinBox.h"
#include "zeb_qt_testing/Application.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using tolvane::gui::TimeSliceDialog;
using zeb::qt::gui::widgets::DoubleSpinBox;

// The dialog must hold a button box with an Ok button; a missing one is not reported but
// dereferenced.
QPushButton* okButton(QDialog& dialog) {
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

// Focus checks and key handling depend on an active window, so this waits until the window system
// has activated it.
void showActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// `seconds` goes into the dialog; `unit`, `shown` and `text` are what the selector and the spin
// box must then display, and `accepted` is the slice read back in seconds. For -0.02 that means 20
// ms shown and 0.02 returned.
struct TimeSliceCase {
    double seconds;
    const char* unit;
    double shown;
    const char* text;
    double accepted;
};

class TimeSliceOpening : public zeb_qt_testing::SettingsTest,
                         public ::testing::WithParamInterface<TimeSliceCase> {};

TEST_P(TimeSliceOpening, ShowsTheSliceInTheUnitThatSuitsIt) {
    const TimeSliceCase c = GetParam();
    TimeSliceDialog dialog(nullptr, c.seconds);
    auto* value = dialog.findChild<DoubleSpinBox*>();
    auto* unit = dialog.findChild<QComboBox*>();
    EXPECT_EQ(unit->currentText(), QString::fromUtf8(c.unit));
    EXPECT_DOUBLE_EQ(value->value(), c.shown);
    EXPECT_EQ(value->text(), c.text);
    // The time keeps whole nanoseconds, cut off.
    EXPECT_NEAR(dialog.timeSlice().toSeconds(), c.accepted, 2e-9);
}

// The cases cover the three units, zero, which stays in seconds, a value above the range and a
// negative one.
INSTANTIATE_TEST_SUITE_P(Cases, TimeSliceOpening,
                         ::testing::Values(TimeSliceCase{0.5, "ms", 500, "500.000", 0.5},
                                           TimeSliceCase{0.0004, "µs", 400, "400.0", 0.0004},
                                           TimeSliceCase{2, "s", 2, "2.000", 2},
                                           TimeSliceCase{0, "s", 0, "0.000", 0},
                                           // Beyond the range the dialog offers its end.
                                           TimeSliceCase{25, "s", 10, "10.000", 10},
                                           TimeSliceCase{-0.02, "ms", 20, "20.000", 0.02}));

class Dialogs : public zeb_qt_testing::SettingsTest {
protected:
    // Window titles are compared as English text, so the language is fixed before a test creates a
    // dialog.
    Dialogs() { zeb_qt_testing::useLanguage("en"); }
};

// Goes from seconds to milliseconds and back, 1.5 to 1500 to 1.5, and expects the maximum to
// return to 10 along with the unit.
TEST_F(Dialogs, TimeSliceConvertsWhenTheUnitChanges) {
    TimeSliceDialog dialog(nullptr, 1.5);
    showActive(dialog);
    auto* value = dialog.findChild<DoubleSpinBox*>();
    auto* unit = dialog.findChild<QComboBox*>();
    EXPECT_TRUE(value->hasFocus());
    // With the whole number selected on opening, the first key typed replaces it.
    EXPECT_EQ(value->findChild<QLineEdit*>()->selectedText(), value->text());

    QTest::keyClick(unit, Qt::Key_Down);
    EXPECT_EQ(unit->currentText(), "ms");
    EXPECT_DOUBLE_EQ(value->value(), 1500);
    QTest::keyClick(unit, Qt::Key_Up);
    EXPECT_EQ(unit->currentText(), "s");
    EXPECT_DOUBLE_EQ(value->value(), 1.5);
    EXPECT_EQ(value->maximum(), 10);

    TimeSliceDialog nineSeconds(nullptr, 0.9);
    auto* nineValue = nineSeconds.findChild<DoubleSpinBox*>();
    auto* nineUnit = nineSeconds.findChild<QComboBox*>();
    EXPECT_DOUBLE_EQ(nineValue->value(), 900);
    // 9000 ms is above the maximum of 10 that applies to seconds. The result is 9 only if the
    // number is converted before the smaller maximum takes hold; otherwise it would be cut to 10.
    nineValue->setValue(9000.0);
    nineUnit->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(nineValue->value(), 9);
}

// 0.0001 s opens as 100 µs with the number selected, so typing 250 replaces it, and the slice
// returned is 250 times 0.000001, or 0.00025 s.
TEST_F(Dialogs, TimeSliceTakesTypedMicroseconds) {
    TimeSliceDialog dialog(nullptr, 0.0001);
    showActive(dialog);
    auto* value = dialog.findChild<DoubleSpinBox*>();
    EXPECT_EQ(value->maximum(), 10000000);
    QTest::keyClicks(value, "250");
    // Return has to take in the typed number and also accept the dialog.
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_NEAR(dialog.timeSlice().toSeconds(), 0.00025, 2e-9);
    EXPECT_EQ(dialog.windowTitle(), "Set time slice");
    zeb_qt_testing::saveScreenshot(dialog, "time_slice_dialog");
}

// The opening text has a blank that the pattern refuses, so the dialog starts with Ok disabled and
// the old name selected.
TEST_F(Dialogs, RenameEnablesOkOnlyForAcceptableNames) {
    tolvane::gui::RenameDialog dialog(nullptr, false, "Bad name",
                                      new QRegularExpressionValidator(QRegularExpression("[A-Za-z_]+")));
    dialog.setWindowTitle("Rename Subprogram");
    showActive(dialog);
    auto* field = dialog.findChild<QLineEdit*>();
    EXPECT_FALSE(okButton(dialog)->isEnabled());
    EXPECT_EQ(field->selectedText(), "Bad name");

    // Typing replaces the selected text; the validator refuses the blank.
    QTest::keyClicks(field, "Motor control");
    EXPECT_EQ(dialog.text(), "Motorcontrol");
    EXPECT_TRUE(okButton(dialog)->isEnabled());
    // The pattern needs at least one character, so an empty field is unfinished input and Ok goes
    // off again.
    field->clear();
    EXPECT_FALSE(okButton(dialog)->isEnabled());
    QTest::keyClicks(field, "Motor_control");
    EXPECT_TRUE(okButton(dialog)->isEnabled());
    zeb_qt_testing::saveScreenshot(dialog, "rename_dialog");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.text(), "Motor_control");
}

// No text is changed here: Ok has to be right from the constructor's own evaluation of the opening
// text.
TEST_F(Dialogs, RenameWithAnAcceptableNameOpensWithOk) {
    tolvane::gui::RenameDialog dialog(nullptr, true, "Program",
                                      new QRegularExpressionValidator(QRegularExpression("[A-Za-z_]+")));
    EXPECT_TRUE(okButton(dialog)->isEnabled());
    EXPECT_FALSE(dialog.windowIcon().isNull());
}

class CreateVariable : public Dialogs {
protected:
    // The type table is loaded here because the dialog reads it in its constructor. The serializer
    // object lives until the end of this body and so spans the load.
    CreateVariable() {
        orvogen::singletons_init(nullptr, "UTF-8");
        util::XmlSerializer::addGlobalEntityResolverSearchPath(testing_support::stagedDataDir() / "schemas");
        const util::XmlSerializer running;
        orvogen::model::TypeRegistry::loadTypes(testing_support::stagedDataDir() / "config" / "types.xml");
    }
    // Ends what the constructor's singletons_init began; the dialogs of a test are local to its
    // body and are gone by then.
    ~CreateVariable() override { orvogen::singletons_done(); }
};

TEST_F(CreateVariable, OffersThePrimitiveTypesAndValidatesTheName) {
    tolvane::gui::CreateVariableDialog dialog(
        nullptr, new QRegularExpressionValidator(QRegularExpression("[a-z][a-z0-9]*")));
    dialog.setWindowTitle("Add variable");
    showActive(dialog);
    auto* types = dialog.findChild<QComboBox*>();
    QStringList offered;
    for (int i = 0; i < types->count(); ++i)
        offered << types->itemText(i);
    // The selector follows the order of the identifiers, so both lists are compared in text order,
    // where "int64" comes before "int8".
    offered.sort();
    // Every type of the table but the device buffers' byte arrays.
    QStringList primitive = {"bool", "double", "float",  "int16",  "int32",  "int64",
                             "int8", "string", "uint16", "uint32", "uint64", "uint8"};
    EXPECT_EQ(offered, primitive);

    EXPECT_FALSE(okButton(dialog)->isEnabled());
    auto* name = dialog.findChild<QLineEdit*>();
    QTest::keyClicks(name, "speed");
    EXPECT_TRUE(okButton(dialog)->isEnabled());
    // The validator keeps a leading digit out; an empty name is not yet one.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, "9");
    EXPECT_EQ(dialog.name(), "speed");
    // One Backspace empties the field, which shows that the old name is still selected after the
    // refused digit.
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(dialog.name(), "");
    EXPECT_FALSE(okButton(dialog)->isEnabled());
    name->setText("speed");
    types->setFocus();
    // Choosing a type must leave the name as it was.
    types->setCurrentIndex(types->findText("float"));
    EXPECT_EQ(dialog.name(), "speed");
    EXPECT_EQ(dialog.type(), "float");
    zeb_qt_testing::saveScreenshot(dialog, "create_variable_dialog");
}

// The name is still empty here, and even that counts as acceptable when there is no validator.
TEST_F(CreateVariable, WithoutAValidatorTakesAnyName) {
    tolvane::gui::CreateVariableDialog dialog(nullptr, nullptr);
    EXPECT_TRUE(okButton(dialog)->isEnabled());
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
}

class MessageBoxWithHelp : public Dialogs {
protected:
    MessageBoxWithHelp() {
        // The help directory is stored first, so the setting is in place when the help system
        // starts.
        QSettings().setValue("helpdir",
                             QString::fromStdString((testing_support::stagedDataDir() / "help").string()));
        tolvane::HelpSystem::init();
    }
    ~MessageBoxWithHelp() override { tolvane::HelpSystem::done(); }

    // Runs the box with the links and lets `inspect` look at it while it is open.
    int run(const QStringList& links,
            const std::function<void(tolvane::gui::HelpMessageBox&, QLabel&)>& inspect) {
        tolvane::gui::HelpMessageBox box;
        // exec blocks, so the inspection is queued beforehand and runs once the box's event loop
        // turns. Capturing by reference works because the locals live until exec returns, which
        // the accept at the end brings about.
        QTimer::singleShot(0, [&] {
            QLabel* text = nullptr;
            // The icon's label has only a pixmap, so the label with text is the message.
            for (QLabel* label : box.findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    text = label;
            ASSERT_NE(text, nullptr);
            inspect(box, *text);
            box.accept();
        });
        return box.exec("Already running.\nPlease reuse it.", links, QMessageBox::Information);
    }

    // Gives an empty name as long as there is no help window, which lets a test tell that nothing
    // was opened.
    QString shownPage() const {
        auto* window = tolvane::HelpSystem::singleton().window();
        return window ? window->browser()->source().fileName() : QString();
    }
};

TEST_F(MessageBoxWithHelp, OffersOneLinkPerPairAndKeepsTheLineBreaks) {
    struct LinkCase {
        QStringList links;
        const char* text;
    };
    // One pair gives one link, and an unpaired entry after it changes nothing. Two pairs are
    // parted by a break, and a lone entry leaves the second paragraph empty.
    for (const LinkCase& c :
         {LinkCase{{"FAQ", "help:faq_general"},
                   "<p>Already running.<br/>Please reuse it.</p><p><a href='help:faq_general'>FAQ</a></p>"},
          LinkCase{{"FAQ", "help:faq_general", "Left over"},
                   "<p>Already running.<br/>Please reuse it.</p><p><a href='help:faq_general'>FAQ</a></p>"},
          LinkCase{{"FAQ", "help:a", "More", "b"},
                   "<p>Already running.<br/>Please reuse it.</p><p><a href='help:a'>FAQ</a><br/><a "
                   "href='b'>More</a></p>"},
          LinkCase{{"Alone"}, "<p>Already running.<br/>Please reuse it.</p><p></p>"}}) {
        // The label dies with the box inside run, so its text is copied out for the comparison.
        QString shown;
        EXPECT_EQ(run(c.links,
                      [&](tolvane::gui::HelpMessageBox& box, QLabel& text) {
                          shown = text.text();
                          EXPECT_EQ(box.windowTitle(), QCoreApplication::applicationName());
                      }),
                  QDialog::Accepted);
        EXPECT_EQ(shown, c.text);
    }
}

TEST_F(MessageBoxWithHelp, AHelpLinkOpensTheTopicAndTheBoxStays) {
    run({"Why is only one instance supported?", "help:faq_general"},
        [&](tolvane::gui::HelpMessageBox& box, QLabel& text) {
            zeb_qt_testing::saveScreenshot(box, "help_message_box");
            // Sending the signal stands in for a click. This target lacks the help prefix, so no
            // help page may appear.
            emit text.linkActivated("https://example.invalid/");
            EXPECT_EQ(shownPage(), "");
            emit text.linkActivated("help:faq_general");
            EXPECT_EQ(shownPage(), "faq_general.html");
            // The slot triggers help without accepting or rejecting, so the box is still open.
            EXPECT_TRUE(box.isVisible());
            // A topic without help opens the contents.
            emit text.linkActivated("help:nothing here");
            EXPECT_EQ(shownPage(), "index.html");
        });
}

} // namespace
