/*
 * Fills the shared set of actions from tables: rows of texts, shortcuts and icons name an action
 * by pointer to member. The constructor loads the icons, sets the checkable and enabled states,
 * groups the exclusive choices, connects its own slots and then runs translate(), which runs again
 * on each languageChanged of the translation manager. translate() writes the texts and binds both
 * the fixed and the edit shortcuts, so it also ends an unbindEditActions() still in force. The
 * application object must exist before the first singleton() call, because pixmaps, standard keys
 * and the application's name depend on it.
 */
#include "tolvane/Actions.h"

#include "zeb/qt/translation/Manager.h"

#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>
#include <QPixmap>
#include <vector>

namespace tolvane {

namespace {

using ActionMember = QAction Actions::*;

// Must stay equal to the context literal in each QT_TRANSLATE_NOOP below, or the lookup misses and
// the source text is shown. It is also the class's qualified name, which tr() uses as its context.
const char* const actionsContext = "tolvane::Actions";

// Rows hold a pointer to member and not a QAction*, because translate() already runs inside the
// constructor, where singleton() must not be entered again; the row is applied to this instead.
struct ActionTexts {
    ActionMember action;
    const char* text;
    // Null if the action has no tip of its own.
    const char* tip;
};

// Source texts of the actions that have any; the About and Internet texts are
// patterns of the application's name.
const std::vector<ActionTexts>& actionTexts() {
    // Built once, at the first call. It holds untranslated source texts only, so a change of
    // language needs no new table. The order of rows has no effect, and an action without a row,
    // such as copyAction, gets no text from here.
    static const std::vector<ActionTexts> texts = {
        {&Actions::newProjectAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&New"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Create new project")},
        {&Actions::openAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Open..."),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Load project from file")},
        {&Actions::saveAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Save"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Save current project to file")},
        {&Actions::saveAsAction, QT_TRANSLATE_NOOP("tolvane::Actions", "Save &As..."),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Save current project to another location")},
        {&Actions::settingsAction, QT_TRANSLATE_NOOP("tolvane::Actions", "Se&ttings..."),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Display the settings of the current project")},
        {&Actions::closeTabAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Close Tab"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Close the current tab")},
        {&Actions::quitAction, QT_TRANSLATE_NOOP("tolvane::Actions", "E&xit"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Shut down the application")},
        {&Actions::importSdfAction,
         QT_TRANSLATE_NOOP("tolvane::Actions", "&Subprogram From Existing Project..."),
         QT_TRANSLATE_NOOP("tolvane::Actions",
                           "Import one or more subprograms from another project into this project")},
        {&Actions::exportProjectAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Project..."),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Export the project to a PDF or PostScript file")},
        {&Actions::exportProgramAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Current Program..."),
         QT_TRANSLATE_NOOP("tolvane::Actions",
                           "Export the current program to a PDF, PostScript or image file")},
        {&Actions::newSdfAction, QT_TRANSLATE_NOOP("tolvane::Actions", "Create new subprogram"), nullptr},
        {&Actions::cutAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Cut"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Cut selection to clipboard")},
        {&Actions::copyGlobalAction, QT_TRANSLATE_NOOP("tolvane::Actions", "C&opy"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Copy selection to clipboard")},
        {&Actions::pasteAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Paste"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Paste clipboard content")},
        {&Actions::pasteHereAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Paste"), nullptr},
        {&Actions::removeAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Delete"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Delete selection")},
        {&Actions::removeBranchAction, QT_TRANSLATE_NOOP("tolvane::Actions", "D&elete whole branch"),
         nullptr},
        {&Actions::selectAllGlobalAction, QT_TRANSLATE_NOOP("tolvane::Actions", "Select &All"), nullptr},
        {&Actions::clearSelectionAction, QT_TRANSLATE_NOOP("tolvane::Actions", "C&lear Selection"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Deselect all items in the current view")},
        {&Actions::clearSelectionGlobalAction, QT_TRANSLATE_NOOP("tolvane::Actions", "C&lear Selection"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Clear the selection")},
        {&Actions::undoAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Undo"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Undo last action")},
        {&Actions::redoAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Redo"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Restore last action undone")},
        {&Actions::modeSimulationAction, QT_TRANSLATE_NOOP("tolvane::Actions", "Si&mulation Mode"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Switch to simulation mode")},
        {&Actions::modeInterpretationAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Interpretation Mode"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Switch to interpretation mode")},
        {&Actions::modeCodeGenerationAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Code Generation Mode"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Switch to code generation mode")},
        {&Actions::startGlobalAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Start"),
         QT_TRANSLATE_NOOP("tolvane::Actions",
                           "Start execution of the program (hold mouse button pressed for more options)")},
        {&Actions::startAllAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Start Main Program"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Start the main program")},
        {&Actions::startCurrentAction, QT_TRANSLATE_NOOP("tolvane::Actions", "S&tart Current Program"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Start the current program")},
        {&Actions::suspendGlobalAction, QT_TRANSLATE_NOOP("tolvane::Actions", "S&uspend"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Suspend execution of the program")},
        {&Actions::terminateGlobalAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Terminate"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Terminate execution of the program")},
        {&Actions::generateAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Generate code..."),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Generate code for the current program")},
        {&Actions::magnifier, QT_TRANSLATE_NOOP("tolvane::Actions", "Magnifier"), nullptr},
        {&Actions::zoomInAction, QT_TRANSLATE_NOOP("tolvane::Actions", "Zoom in"), nullptr},
        {&Actions::zoomOutAction, QT_TRANSLATE_NOOP("tolvane::Actions", "Zoom out"), nullptr},
        {&Actions::fit, QT_TRANSLATE_NOOP("tolvane::Actions", "Fit"), nullptr},
        {&Actions::messagesWindowAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Messages Window"), nullptr},
        {&Actions::showData, QT_TRANSLATE_NOOP("tolvane::Actions", "Show &Connector Values"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Show/hide function block connector values")},
        {&Actions::showToolTips, QT_TRANSLATE_NOOP("tolvane::Actions", "Show Connector &Descriptions"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Show/hide function block connector descriptions")},
        {&Actions::deviceManagerAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Device Manager"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Show/hide the device manager")},
        {&Actions::undoStackWindow, QT_TRANSLATE_NOOP("tolvane::Actions", "&Undo List"), nullptr},
        {&Actions::followActiveProgram, QT_TRANSLATE_NOOP("tolvane::Actions", "&Follow active subprogram"),
         QT_TRANSLATE_NOOP("tolvane::Actions",
                           "Enable/disable automatic activation of currently executed subprogram")},
        {&Actions::showShadow, QT_TRANSLATE_NOOP("tolvane::Actions", "Show shadow"), nullptr},
        {&Actions::closeAllDocumentsAction, QT_TRANSLATE_NOOP("tolvane::Actions", "Close All &Documents"),
         nullptr},
        {&Actions::closeAllDialogsAction, QT_TRANSLATE_NOOP("tolvane::Actions", "Close All D&ialogs"),
         nullptr},
        {&Actions::difficultyEasyAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Easy"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Switch to easy user interface")},
        {&Actions::difficultyMediumAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Medium"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Switch to medium difficult user interface")},
        {&Actions::difficultyAdvancedAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Advanced"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Switch to advanced user interface")},
        {&Actions::dynamicHelpAction, QT_TRANSLATE_NOOP("tolvane::Actions", "Dynamic Help"), nullptr},
        {&Actions::helpContentsAction, QT_TRANSLATE_NOOP("tolvane::Actions", "&Contents"),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Display the contents of the online help")},
        {&Actions::showTemplateSelectorAction,
         QT_TRANSLATE_NOOP("tolvane::Actions", "&Demonstration projects..."),
         QT_TRANSLATE_NOOP("tolvane::Actions", "Display a list of demonstration projects")},
        {&Actions::options, QT_TRANSLATE_NOOP("tolvane::Actions", "&Preferences..."), nullptr},
        {&Actions::update, QT_TRANSLATE_NOOP("tolvane::Actions", "Check For &Updates"), nullptr},
    };
    return texts;
}

// Holds a finished key sequence, so that standard keys and freely chosen ones fit in the same
// table.
struct ActionShortcut {
    ActionMember action;
    QKeySequence keys;
};

// The shortcuts that stay bound; the edit ones come and go with in-scene editors.
std::vector<ActionShortcut> fixedShortcuts() {
    // Made anew for each call, which resolves the standard keys such as QKeySequence::New to the
    // platform's bindings at that moment, when the application object exists.
    return {
        {&Actions::newProjectAction, QKeySequence::New},
        {&Actions::openAction, QKeySequence::Open},
        {&Actions::saveAction, QKeySequence::Save},
        {&Actions::saveAsAction, QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
        {&Actions::undoAction, QKeySequence::Undo},
        {&Actions::redoAction, QKeySequence::Redo},
        {&Actions::disableMagnifier, QKeySequence(Qt::Key_Escape)},
        {&Actions::zoomInAction, QKeySequence(QStringLiteral("Shift+F3"))},
        {&Actions::zoomOutAction, QKeySequence(Qt::Key_F3)},
        {&Actions::fit, QKeySequence(Qt::Key_F)},
        {&Actions::showData, QKeySequence(QStringLiteral("Ctrl+D"))},
        {&Actions::showToolTips, QKeySequence(QStringLiteral("Ctrl+T"))},
        {&Actions::dynamicHelpAction, QKeySequence(Qt::Key_F1)},
        // The platform's own key for help (F1 on Linux): X takes Ctrl+Alt+F1
        // to switch to the first text console.
        {&Actions::helpContentsAction, QKeySequence::HelpContents},
    };
}

// Keeps the standard key as a plain enum value: the table below is a global, and turning the key
// into a sequence asks the platform, which is not there yet when globals are set up.
struct EditShortcut {
    ActionMember action;
    QKeySequence::StandardKey key;
};

// bindEditActions() and unbindEditActions() both walk this table, so a shortcut added here is
// taken away and given back without further code. An action listed here should not be in
// fixedShortcuts() too, or translate() would set it twice and the fixed key would win.
const EditShortcut editShortcuts[] = {
    {&Actions::cutAction, QKeySequence::Cut},
    {&Actions::copyGlobalAction, QKeySequence::Copy},
    {&Actions::pasteAction, QKeySequence::Paste},
    {&Actions::removeAction, QKeySequence::Delete},
    {&Actions::selectAllGlobalAction, QKeySequence::SelectAll},
};

// Pairs an action with one picture, from which Qt derives the look of the other states, such as
// the greyed one.
struct ActionIcon {
    ActionMember action;
    // Qt resource path, read as Latin-1. A path that names no resource raises no error: the pixmap
    // is null and so is the icon.
    const char* path;
};

// Actions with the same meaning share a picture, as copyAction and copyGlobalAction do.
// newSdfAction is left out because it needs two pictures; setIcons() builds its icon by hand.
const ActionIcon actionIcons[] = {
    {&Actions::newProjectAction, ":/icons/newproject16.png"},
    {&Actions::openAction, ":/tolvane_lib/icons/open16.png"},
    {&Actions::saveAction, ":/tolvane_lib/icons/save16.png"},
    {&Actions::cutAction, ":/tolvane_lib/icons/cut16.png"},
    {&Actions::copyAction, ":/tolvane_lib/icons/copy16.png"},
    {&Actions::copyGlobalAction, ":/tolvane_lib/icons/copy16.png"},
    {&Actions::pasteAction, ":/tolvane_lib/icons/paste16.png"},
    {&Actions::pasteHereAction, ":/tolvane_lib/icons/paste16.png"},
    {&Actions::removeAction, ":/tolvane_lib/icons/delete16.png"},
    {&Actions::undoAction, ":/tolvane_lib/icons/undo16.png"},
    {&Actions::redoAction, ":/tolvane_lib/icons/redo16.png"},
    {&Actions::modeSimulationAction, ":/icons/simulation16.png"},
    {&Actions::modeInterpretationAction, ":/icons/interpretation16.png"},
    {&Actions::modeCodeGenerationAction, ":/icons/codegeneration16.png"},
    {&Actions::startGlobalAction, ":/tolvane_lib/icons/start_normal.png"},
    {&Actions::startAllAction, ":/tolvane_lib/icons/start_normal.png"},
    {&Actions::startCurrentAction, ":/tolvane_lib/icons/startcur_normal.png"},
    {&Actions::suspendGlobalAction, ":/tolvane_lib/icons/pause_normal.png"},
    {&Actions::terminateGlobalAction, ":/tolvane_lib/icons/stop_normal.png"},
    {&Actions::generateAction, ":/tolvane_lib/icons/generate16.png"},
    {&Actions::magnifier, ":/tolvane_lib/icons/magnifier16.png"},
    {&Actions::zoomInAction, ":/tolvane_lib/icons/zoom_in16.png"},
    {&Actions::zoomOutAction, ":/tolvane_lib/icons/zoom_out16.png"},
    {&Actions::fit, ":/tolvane_lib/icons/fit16.png"},
    {&Actions::showData, ":/tolvane_lib/icons/conndata16.png"},
    {&Actions::showToolTips, ":/tolvane_lib/icons/conndesc16.png"},
    {&Actions::followActiveProgram, ":/tolvane_lib/icons/follow_active16.png"},
    {&Actions::closeAllDocumentsAction, ":/icons/fileclose.png"},
    {&Actions::difficultyEasyAction, ":/tolvane_lib/icons/difficulty_easy16.png"},
    {&Actions::difficultyMediumAction, ":/tolvane_lib/icons/difficulty_medium16.png"},
    {&Actions::difficultyAdvancedAction, ":/tolvane_lib/icons/difficulty_advanced16.png"},
    {&Actions::helpContentsAction, ":/tolvane_lib/icons/help16.png"},
    {&Actions::showTemplateSelectorAction, ":/tolvane_lib/icons/info16.png"},
};

} // namespace

// The static is constructed by the first call, so that call must come after the application object
// is made, and on the GUI thread, to which the instance then belongs.
Actions& Actions::singleton() {
    static Actions instance;
    return instance;
}

// Brings the actions into their start-up state. Icons and states are set once, here; texts and
// shortcuts are left to translate(), as they are set again when the language changes.
Actions::Actions() {
    setIcons();
    for (QAction* action :
         {&messagesWindowAction, &deviceManagerAction, &undoStackWindow, &showData, &showToolTips})
        action->setCheckable(true);
    // Connected to triggered and not to toggled: triggered comes from the user or trigger(), not
    // from setChecked(). The two slots can therefore uncheck each other's action without calling
    // each other, and code may set both checks itself.
    connect(&showData, &QAction::triggered, this, &Actions::on_showData_triggered);
    connect(&showToolTips, &QAction::triggered, this, &Actions::on_showToolTips_triggered);

    // A QActionGroup is exclusive by default: checking one member unchecks the others, and
    // triggering the checked one leaves it checked.
    for (QAction* action : {&modeSimulationAction, &modeInterpretationAction, &modeCodeGenerationAction}) {
        action->setCheckable(true);
        modeGroup.addAction(action);
    }
    // An exclusive group does not choose a member by itself, so without this line no mode would be
    // checked at the start. The same holds for difficultyEasyAction below.
    modeSimulationAction.setChecked(true);
    followActiveProgram.setCheckable(true);
    for (QAction* action : {&difficultyEasyAction, &difficultyMediumAction, &difficultyAdvancedAction}) {
        action->setCheckable(true);
        difficultyGroup.addAction(action);
    }
    difficultyEasyAction.setChecked(true);

    magnifier.setCheckable(true);
    // Undo and redo start disabled, and no method of this class enables them: whoever keeps the
    // undo history has to.
    undoAction.setEnabled(false);
    redoAction.setEnabled(false);
    showShadow.setCheckable(true);
    showShadow.setChecked(false);

    // disableMagnifier is an action of its own so that Escape can only switch the magnifier off; a
    // shortcut on magnifier itself would toggle it.
    connect(&disableMagnifier, &QAction::triggered, this, &Actions::on_disableMagnifier_triggered);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &Actions::translate);
    // The signal reports later changes only, so the first texts and shortcuts have to be set by a
    // direct call.
    translate();
}

// The actions are both members and children of this object. Members are destroyed before the
// QObject base and leave their parent's list as they go, so the base finds none of them left to
// delete a second time.
Actions::~Actions() = default;

// Called once by the constructor, as the pictures do not depend on the language.
void Actions::setIcons() {
    for (const ActionIcon& icon : actionIcons)
        (this->*icon.action).setIcon(QIcon(QPixmap(QString::fromLatin1(icon.path))));
    // A dimmed picture of its own for the disabled state.
    QIcon newProgram;
    // Without a pixmap for Disabled, Qt would grey out the normal one. With both given, it picks
    // by the action's enabled state, and nobody has to swap icons.
    newProgram.addPixmap(QPixmap(QStringLiteral(":/tolvane_lib/icons/newprogram16d.png")), QIcon::Disabled,
                         QIcon::Off);
    newProgram.addPixmap(QPixmap(QStringLiteral(":/tolvane_lib/icons/newprogram16.png")), QIcon::Normal,
                         QIcon::Off);
    newSdfAction.setIcon(newProgram);
}

// Runs in the constructor and after each change of language. It may run often, since it only sets
// values anew; a text or shortcut that other code gave to an action in the tables is overwritten
// by the next run.
void Actions::translate() {
    for (const ActionTexts& texts : actionTexts()) {
        QAction& action = this->*texts.action;
        // Returns the source text itself if no translation is installed for it, so English needs
        // no catalogue. In German, "&Open..." becomes "Ö&ffnen...", where the mnemonic moves with
        // the text.
        action.setText(QCoreApplication::translate(actionsContext, texts.text));
        // Without a tip, Qt shows the action's text stripped of its mnemonic: "&Undo List" gives
        // the tip "Undo List". That default follows the text into the new language by itself.
        if (texts.tip)
            action.setToolTip(QCoreApplication::translate(actionsContext, texts.tip));
    }
    // Every change of language gives in-scene editors' shortcuts back.
    bindEditActions();
    // Not passed through the translation, so it reads the same in each language.
    disableMagnifier.setText(QStringLiteral("Disable magnifier"));
    // Read on each run: a name set after the first singleton() call shows up only with the next
    // change of language.
    const QString application = QCoreApplication::applicationName();
    // The name is put in after the translation, so that the catalogue needs one entry for the
    // pattern and a translator can place %1 freely. With the name "tolvane_lib_tests" the English
    // text is "&About tolvane_lib_tests...".
    aboutDialog.setText(tr("&About %1...").arg(application));
    onInternetAction.setText(tr("%1 on Internet...").arg(application));
    for (const ActionShortcut& shortcut : fixedShortcuts())
        (this->*shortcut.action).setShortcut(shortcut.keys);
}

// Sets the platform's primary key for each action. Calls are not counted: one call gives the
// shortcuts back however often unbindEditActions() ran before, and a repeated call changes
// nothing.
void Actions::bindEditActions() {
    for (const EditShortcut& shortcut : editShortcuts)
        (this->*shortcut.action).setShortcut(QKeySequence(shortcut.key));
}

// An empty sequence removes the shortcut and nothing else: the actions stay enabled and can still
// be chosen from a menu. The keys stay away until bindEditActions() or translate() runs.
void Actions::unbindEditActions() {
    for (const EditShortcut& shortcut : editShortcuts)
        (this->*shortcut.action).setShortcut(QKeySequence());
}

// Keeps the two paste actions in step. setPasteDisabled() ends here too, with its flag inverted:
// setPasteDisabled(true) calls setPasteEnabled(false).
void Actions::setPasteEnabled(bool enabled) {
    pasteAction.setEnabled(enabled);
    pasteHereAction.setEnabled(enabled);
}

// Only compares the pointer with null and never reads through it, which is why the forward
// declaration of Project is enough. The local select-all and clear-selection actions are not
// touched.
void Actions::on_activeProjectChanged(tolvane::project::Project* project) {
    selectAllGlobalAction.setEnabled(project != nullptr);
    clearSelectionGlobalAction.setEnabled(project != nullptr);
}

// checked is the state after the click. Switching values on switches descriptions off; switching
// them off leaves descriptions alone, so both may be off, which a default exclusive group would
// not allow.
void Actions::on_showData_triggered(bool checked) {
    if (checked)
        showToolTips.setChecked(false);
}

// The mirror image of on_showData_triggered(). setChecked() emits toggled but not triggered, so
// the two slots do not set each other off.
void Actions::on_showToolTips_triggered(bool checked) {
    if (checked)
        showData.setChecked(false);
}

// If the magnifier is already off, setChecked(false) changes nothing and emits no toggled signal,
// so a further Escape goes unnoticed by its listeners.
void Actions::on_disableMagnifier_triggered() {
    magnifier.setChecked(false);
}

} // namespace tolvane
