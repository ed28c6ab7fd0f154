/*
 * Drives the preferences dialog with simulated clicks and keys, and compares what ends up in
 * QSettings. The dialog tests share a fixture: open() shows a fresh dialog, the finders look
 * widgets up in it, and press() ends it through a real button click. Settings that a test prepares
 * have to be written before open(), since the pages read them when they are built. Browsing is
 * tested on a page of its own with canned answers. The directory validator and the path helpers
 * are tested without any widget.
 */
#include "testing/TemporaryDirectory.h"
#include "tolvane/gui/option/Codegen.h"
#include "tolvane/gui/option/CodegenDirectoryValidator.h"
#include "tolvane/gui/option/Dialog.h"
#include "tolvane/gui/option/General.h"
#include "zeb_qt_testing/Application.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using tolvane::gui::option::Codegen;
using tolvane::gui::option::CodegenDirectoryValidator;

QString text(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The keys the pages own, with their values; the dialog's own geometry aside.
QVariantMap preferences() {
    QVariantMap values;
    QSettings settings;
    for (const QString& key : settings.allKeys()) {
        if (key.startsWith(QStringLiteral("General/")) || key.startsWith(QStringLiteral("CodeGeneration/")))
            values[key] = settings.value(key);
    }
    return values;
}

class PreferencesTest : public zeb_qt_testing::SettingsTest {
protected:
    // The finders look widgets up by their English texts, so the language is fixed before a dialog
    // exists.
    PreferencesTest() { zeb_qt_testing::useLanguage(QStringLiteral("en")); }
    // Deletes a dialog that is still there while the parent and the action it was given are alive.
    // The pointer reads null once the dialog has been deleted elsewhere, so it is not deleted
    // twice.
    ~PreferencesTest() override {
        if (m_dialog)
            delete m_dialog.data();
    }

    void open() {
        m_dialog = new tolvane::gui::option::Dialog(&m_parent, &m_action);
        m_dialog->show();
        // The clicks that follow need a window that is on screen. A failed assertion leaves only
        // this function, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog));
    }

    // Compares the "text" property literally, so the "&" of a shortcut belongs in the argument;
    // without an argument the first widget of the type is taken. A miss is recorded as a test
    // failure and returns null, which callers use without a further check.
    template <class Widget> Widget* find(const char* text = nullptr) const {
        for (Widget* widget : m_dialog->findChildren<Widget*>()) {
            if (!text || widget->property("text").toString() == QString::fromUtf8(text))
                return widget;
        }
        ADD_FAILURE() << "no such widget: " << (text ? text : "");
        return nullptr;
    }
    QCheckBox* showDemonstrations() const {
        return find<QCheckBox>("&Show demonstration projects on startup");
    }
    // The box names the folder the code generation dialog uses by default.
    QCheckBox* useTemporaryDirectory() const {
        // Put together at run time, because the cache folder in the label depends on the user and
        // the platform.
        const QString text =
            "&Use my cache folder (" +
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/velorin)";
        return find<QCheckBox>(text.toUtf8().constData());
    }
    // Takes the first line edit in the dialog, and unlike find() it returns null without recording
    // a failure.
    QLineEdit* directory() const { return m_dialog->findChild<QLineEdit*>(); }
    QPushButton* browse() const { return find<QPushButton>("&Browse..."); }

    void press(QDialogButtonBox::StandardButton which) {
        QTest::mouseClick(m_dialog->findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
    }
    // Shows the code-generation page, as a click in the tree does.
    void showCodegenPage() {
        auto* tree = m_dialog->findChild<QTreeView*>();
        // An item below a collapsed entry has an empty rectangle, so the tree is opened before the
        // click position is computed.
        tree->expandAll();
        // The page is the first child of the second top-level entry; the assertion on its name
        // catches a changed order of the pages.
        const QModelIndex page = tree->model()->index(0, 0, tree->model()->index(1, 0));
        ASSERT_EQ(page.data().toString(), QStringLiteral("Code generation"));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(page).center());
        ASSERT_TRUE(directory()->isVisible());
    }
    // A check box takes clicks on its box and its text only.
    static void click(QCheckBox* box) {
        // By default mouseClick() aims at the middle of the widget, which lies beyond the text
        // when the layout stretches the box. Five pixels from the left edge, at half the height,
        // is on the box itself.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    }

    // Declared before the dialog pointer and the action, so it is destroyed after them.
    QWidget m_parent;
    QAction m_action{QStringLiteral("Preferences")};
    // Turns null when the dialog is deleted, which is why the tests ask for "m_dialog &&
    // m_dialog->isVisible()": a deleted dialog and a hidden one both count as closed.
    QPointer<tolvane::gui::option::Dialog> m_dialog;
    testing_support::TemporaryDirectory m_directory;
};

TEST_F(PreferencesTest, TheFirstStartOffersTheDefaultsAndMarksTheTemporaryDirectory) {
    open();
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Preferences"));
    EXPECT_TRUE(showDemonstrations()->isChecked());
    EXPECT_TRUE(useTemporaryDirectory()->isChecked());
    EXPECT_TRUE(directory()->text().isEmpty());
    // While the cache folder is in use, neither way of naming another directory is open to the
    // user.
    EXPECT_FALSE(directory()->isEnabled());
    EXPECT_FALSE(browse()->isEnabled());
    EXPECT_EQ(directory()->minimumWidth(), 250);
    // One key is expected at this point. The flag of the general page is absent although its box
    // is checked, since that page writes only in finish().
    EXPECT_EQ(preferences(), (QVariantMap{{"CodeGeneration/useTemporaryDirectory", QStringLiteral("true")}}));
    zeb_qt_testing::saveScreenshot(*m_dialog, "preferences_general");
    showCodegenPage();
    zeb_qt_testing::saveScreenshot(*m_dialog, "preferences_codegen");
}

TEST_F(PreferencesTest, OkWritesWhatTheUserChose) {
    // The file is there for the sake of its folder: "out" has to exist for Ok to accept it.
    m_directory.file("out/.keep", "");
    const QString chosen = text(m_directory.path() / "out");
    open();
    showCodegenPage();
    click(useTemporaryDirectory());
    EXPECT_TRUE(directory()->isEnabled());
    EXPECT_TRUE(browse()->isEnabled());
    // The validator sees the text after each key, so every prefix has to be more than Invalid. For
    // "/tmp/d/out", "/" is a single character and passes as Intermediate, "/tm" passes because the
    // part before its last slash is empty and names the working directory, and "/tmp/" passes
    // because "/tmp" exists.
    QTest::keyClicks(directory(), chosen);
    EXPECT_EQ(directory()->text(), chosen);
    showDemonstrations()->setChecked(false);
    press(QDialogButtonBox::Ok);
    EXPECT_FALSE(m_dialog && m_dialog->isVisible());
    EXPECT_EQ(preferences(), (QVariantMap{{"General/showTemplateSelector", false},
                                          {"CodeGeneration/useTemporaryDirectory", false},
                                          {"CodeGeneration/codegenDirectory", chosen}}));
    // Opened again, the dialog shows what was written.
    open();
    EXPECT_FALSE(showDemonstrations()->isChecked());
    EXPECT_FALSE(useTemporaryDirectory()->isChecked());
    EXPECT_EQ(directory()->text(), chosen);
}

TEST_F(PreferencesTest, CancelWritesNothing) {
    // Both keys are stored before the dialog is built, so that it starts with the box unchecked
    // and a directory shown.
    QSettings().setValue("CodeGeneration/codegenDirectory", text(m_directory.path()));
    QSettings().setValue("CodeGeneration/useTemporaryDirectory", false);
    // Taken before open(), so a value written by merely opening the dialog would show up as a
    // difference too.
    const QVariantMap before = preferences();
    open();
    showCodegenPage();
    EXPECT_EQ(directory()->text(), text(m_directory.path()));
    click(useTemporaryDirectory());
    // Together with the click above, this changes a value on each page, so a page that saved
    // despite Cancel would be noticed.
    showDemonstrations()->setChecked(false);
    press(QDialogButtonBox::Cancel);
    EXPECT_FALSE(m_dialog && m_dialog->isVisible());
    EXPECT_EQ(preferences(), before);
}

TEST_F(PreferencesTest, ADirectoryStillToBeMadeKeepsTheDialogOpenWithTheSettingsWritten) {
    const QString missing = text(m_directory.path() / "new");
    open();
    showCodegenPage();
    click(useTemporaryDirectory());
    // Typed, since its parent exists; not accepted, since it does not.
    QTest::keyClicks(directory(), missing);
    EXPECT_EQ(directory()->text(), missing);
    QString warning;
    // The warning box runs an event loop of its own inside press(), which returns only after the
    // box is closed. The timer therefore has to be started first: it fires within that loop, notes
    // the text and closes the box. If no box is active when it fires, the text stays empty and the
    // comparison below fails.
    QTimer::singleShot(0, [&warning] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            warning = box->text();
            box->accept();
        }
    });
    press(QDialogButtonBox::Ok);
    EXPECT_EQ(warning, QStringLiteral("The output directory is not valid or does not exist."));
    EXPECT_TRUE(m_dialog && m_dialog->isVisible());
    // The refused path is stored all the same: the warning keeps the dialog open but does not take
    // back what was written.
    EXPECT_EQ(QSettings().value("CodeGeneration/codegenDirectory").toString(), missing);
    EXPECT_FALSE(QSettings().value("CodeGeneration/useTemporaryDirectory").toBool());
    // Unchecking the box with an empty directory is accepted: the working directory exists.
    directory()->clear();
    // No timer is waiting this time, as no warning is expected; a box opened here would find
    // nobody to close it.
    press(QDialogButtonBox::Ok);
    EXPECT_FALSE(m_dialog && m_dialog->isVisible());
}

TEST_F(PreferencesTest, ForbiddenCharactersCannotBeTyped) {
    open();
    showCodegenPage();
    click(useTemporaryDirectory());
    // The line edit drops a key that would make its text Invalid. After "/a" the "#" is refused,
    // the "b" then follows the "a" directly, and "/ab" remains.
    QTest::keyClicks(directory(), text(m_directory.path()) + QStringLiteral("/a#b"));
    EXPECT_EQ(directory()->text(), text(m_directory.path()) + QStringLiteral("/ab"));
}

TEST_F(PreferencesTest, FollowsAChangeOfLanguage) {
    open();
    showCodegenPage();
    // The dialog is already open, so the texts below can only change through the pages' and the
    // dialog's own translate().
    zeb_qt_testing::useLanguage(QStringLiteral("de"));
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Einstellungen"));
    // Fetched by position instead of by showDemonstrations(), which searches for the English text
    // and would no longer find the box.
    EXPECT_EQ(m_dialog->findChild<QCheckBox*>()->text(),
              QStringLiteral("&Beispielprojekte beim Start anzeigen"));
    EXPECT_TRUE(find<QPushButton>("&Durchsuchen..."));
    auto* tree = m_dialog->findChild<QTreeView*>();
    // The second top-level entry is the one registered as "Execution"; its name has to come from
    // the translation as well, not only the texts on the pages.
    EXPECT_EQ(tree->model()->index(1, 0).data().toString(), QStringLiteral("Ausführung"));
    // The layout follows the longer texts once its request is handled.
    QCoreApplication::processEvents();
    // A button narrower than its size hint would cut off the longer German text.
    EXPECT_GE(find<QPushButton>("&Durchsuchen...")->width(),
              find<QPushButton>("&Durchsuchen...")->sizeHint().width());
    zeb_qt_testing::saveScreenshot(*m_dialog, "preferences_codegen_de");
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
    // The way back counts too: the English title has to replace the German one in the same dialog.
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Preferences"));
}

// The directory page alone, answering the file dialog and recording the
// message boxes instead of showing them.
class AnsweredCodegen : public Codegen {
public:
    // What the file dialog would have returned; an empty string stands for a cancelled one.
    QString answer;
    QStringList messages;

protected:
    QString askForDirectory() override { return answer; }
    void showMessage(QMessageBox::Icon, const QString& text) override { messages << text; }
};

TEST_F(PreferencesTest, BrowsingTakesAnAcceptableDirectoryAndExplainsAnyOther) {
    AnsweredCodegen page;
    auto* line = page.findChild<QLineEdit*>();
    auto* button = page.findChild<QPushButton*>();
    // The browse button is disabled while the box is checked, and a disabled button ignores
    // clicks. The page is not shown here, so the box is set directly.
    page.findChild<QCheckBox*>()->setChecked(false);

    page.answer = text(m_directory.path());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(line->text(), page.answer);
    EXPECT_TRUE(page.messages.isEmpty());

    // A cancelled dialog changes nothing.
    page.answer.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(line->text(), text(m_directory.path()));

    // Refused for the "~", and the text in the line edit has to survive the refusal.
    page.answer = QStringLiteral("/home/user/~backup");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(line->text(), text(m_directory.path()));
    // The whole list is compared, so it also proves that neither the accepted directory nor the
    // cancelled dialog brought up a message.
    EXPECT_EQ(page.messages, QStringList{QStringLiteral(
                                 "The output directory name must not contain any of the following characters "
                                 "(in order to avoid compatibility issues with some compilers):\n\n"
                                 "# ; $ ` % ä Ä ö Ö ü Ü ß ~")});
}

// One row of the table: a path pattern and the state the validator has to give it.
struct PathCase {
    const char* title;
    const char* path; // "@" stands for an existing directory, "${DIR}" for a variable holding it
    QValidator::State state;
};

class CodegenDirectoryCase : public ::testing::TestWithParam<PathCase> {};

TEST_P(CodegenDirectoryCase, IsJudgedAsTheUserExpects) {
    const testing_support::TemporaryDirectory directory;
    directory.file("sub/.keep", "");
    directory.file("Проекты/.keep", "");
    // Set anew for each case, since each one has a temporary directory of its own. The second
    // variable is removed in case the surrounding environment defines it.
    setenv("TOLVANE_PREFERENCES_DIR", directory.path().c_str(), 1);
    unsetenv("TOLVANE_PREFERENCES_UNSET");
    QString input = QString::fromUtf8(GetParam().path);
    // A row without "@" passes through unchanged; "@/sub" becomes the path of this case's
    // directory followed by "/sub".
    input.replace(QStringLiteral("@"), text(directory.path()));
    int position = 0;
    const CodegenDirectoryValidator validator(nullptr);
    // validate() receives the text by a reference it could write through. The copy shows that
    // expanding variables and turning backslashes does not alter what the user typed.
    const QString typed = input;
    EXPECT_EQ(validator.validate(input, position), GetParam().state) << input.toStdString();
    EXPECT_EQ(input, typed);
}

// "@/new" and "@/missing/new" mark the border between the two lesser states: the parent of the
// first exists, so typing may go on, while "@/missing" does not, so the second is Invalid. The
// titles become part of the test names, which is why they are unique and made of letters only.
INSTANTIATE_TEST_SUITE_P(
    Table, CodegenDirectoryCase,
    ::testing::Values(
        PathCase{"Empty", "", QValidator::Acceptable}, PathCase{"Existing", "@", QValidator::Acceptable},
        PathCase{"ExistingSubdirectory", "@/sub", QValidator::Acceptable},
        PathCase{"NotYetMade", "@/new", QValidator::Intermediate},
        PathCase{"ParentMissing", "@/missing/new", QValidator::Invalid},
        PathCase{"Backslashes", "@\\sub", QValidator::Acceptable},
        PathCase{"OneCharacter", "x", QValidator::Intermediate},
        PathCase{"Variable", "${TOLVANE_PREFERENCES_DIR}/sub", QValidator::Acceptable},
        PathCase{"UnknownVariable", "${TOLVANE_PREFERENCES_UNSET}/sub", QValidator::Invalid},
        PathCase{"VariableBeingTyped", "@/${TOLVANE_PREF", QValidator::Intermediate},
        PathCase{"DollarLeft", "@/$sub", QValidator::Invalid}, PathCase{"Hash", "@/a#b", QValidator::Invalid},
        PathCase{"Tilde", "@/~", QValidator::Invalid}, PathCase{"Umlaut", "@/Größe", QValidator::Invalid},
        PathCase{"Cyrillic", "@/Проекты", QValidator::Acceptable}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.title); });

TEST(CodegenPaths, AreExpandedAsUtf8AndCheckedForForbiddenCharacters) {
    setenv("TOLVANE_PREFERENCES_DIR", "/srv/Проекты €", 1);
    // Both sources of non-ASCII text are covered: the value of the variable, which arrives as
    // UTF-8 bytes, and the part of the path around the reference.
    EXPECT_EQ(Codegen::expandEnvironmentVariables(QStringLiteral("${TOLVANE_PREFERENCES_DIR}/Ωmega")),
              QStringLiteral("/srv/Проекты €/Ωmega"));
    // Being outside ASCII is no reason for refusal: Cyrillic, Greek and the euro sign pass, while
    // the umlauts below do not.
    EXPECT_TRUE(Codegen::isAcceptablePath(QStringLiteral("/srv/Проекты €/Ωmega")));
    // Each character stands alone in an otherwise acceptable path, so a failure points to exactly
    // that one.
    for (const char* character : {"#", ";", "$", "`", "%", "ä", "Ä", "ö", "Ö", "ü", "Ü", "ß", "~"})
        EXPECT_FALSE(Codegen::isAcceptablePath(QStringLiteral("/srv/a") + QString::fromUtf8(character) + "b"))
            << character;
}

} // namespace
