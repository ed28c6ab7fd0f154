#pragma once

// What the walks through the real main window share: the program's services
// started from the build tree's installation, the window as the program makes
// it (Qt's own file dialogs and message boxes, the real name prompts), a
// demonstration project copied into a directory of the test's, the modal
// dialogs closed as a user would (each checked for accelerators two of its
// entries share), and what a command changed: the state of the window and
// its project before and after.

#include "../../../gui/shell/startup/tests/StartedProgram.h"
#include "KeyChecks.h"
#include "ModalCloser.h"
#include "Popups.h"
#include "orvogen/model/Project.h"
#include "testing/BuildTree.h"
#include "testing/TemporaryDirectory.h"
#include "tolvane/Actions.h"
#include "tolvane/gui/MainWindow.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/SDFView.h"
#include "tolvane/project/SFCView.h"
#include "tolvane/project/View.h"
#include "tolvane/sdf/schematic/View.h"
#include "tolvane/sfc/schematic/Model.h"
#include "tolvane/sfc/schematic/View.h"
#include "zeb/qt/log/Log.h"
#include "zeb/qt/translation/Manager.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QDockWidget>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QUndoStack>
#include <cstdlib>
#include <cxxabi.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <typeinfo>

namespace walk_testing {

enum class Editor { Chart, Dataflow };

// Windows whose shared accelerators are mended in the window itself, apart
// from the walk, by class name.
const QSet<QString> clashesMendedApart = {QStringLiteral("tolvane::gui::dialog::CodeGen")};

// A class name as the source spells it.
inline QString demangled(const char* name) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                            &std::free);
    return QString::fromLatin1(status == 0 ? plain.get() : name);
}

inline QString editorName(Editor editor) {
    return editor == Editor::Chart ? QStringLiteral("chart") : QStringLiteral("dataflow");
}

// What a command may change that a user sees.
struct State {
    QStringList windows;
    QString title;
    int tabs = 0;
    int currentTab = -1;
    int items = 0;
    int selected = 0;
    int undoIndex = 0;
    int undoCount = 0;
    int globals = 0;
    QStringList files;
    bool checked = false;
    double zoom = 1;
    int mode = -1;
    int running = -1;
    QString language;
    int logLines = 0;
    bool clipboardEmpty = true;
    QStringList docks;
};

class WalkWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_program = std::make_unique<startup_testing::StartedProgram>("en"); }
    static void TearDownTestSuite() { s_program.reset(); }

    WalkWindowTest() {
        QSettings settings;
        for (const char* key : {"MainWindow", "fileHistory", "projectdir"})
            settings.remove(QString::fromLatin1(key));
        // The demonstration chooser that a first start offers is walked
        // through Help; it stays closed at the start.
        settings.setValue("General/showTemplateSelector", false);
        settings.setValue("loadDirectory", qPath(m_directory.path()));
        copyDemonstration();
    }

    // The shipped demonstration into the test's directory, over what a
    // command saved there.
    void copyDemonstration() const {
        std::filesystem::copy_file(testing_support::stagedDataDir() / "examples" / "Trenvik Vesk" / "blinky.trvx",
                                   m_directory.path() / "blinky.trvx",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ~WalkWindowTest() override {
        m_window.reset();
        m_closer.reset();
    }

    // The window as the program starts it, with the demonstration open.
    void startWindow() {
        m_window = std::make_unique<tolvane::gui::MainWindow>();
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        copyDemonstration();
        m_window->openFile(demonstration());
        settle();
        ASSERT_NE(project(), nullptr);
        ASSERT_EQ(project()->displayName(), "blinky.trvx");
        showTabs();
        m_tabs = view()->count();
        m_executionMode = project()->getExecutionMode();
    }

    // The chart current, with the first subprogram's tab beside it.
    void showTabs() {
        raise(Editor::Dataflow);
        raise(Editor::Chart);
        settle();
    }

    QString demonstration() const { return qPath(m_directory.path() / "blinky.trvx"); }
    static QString qPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

    // As the languages menu does: the program's start loaded the list.
    static void useLanguage(const QString& language) {
        zeb::qt::translation::Manager::singleton().setLanguage(language);
        settle();
    }

    static void settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    static tolvane::project::Project* project() { return tolvane::project::Manager::singleton().activeProject(); }
    tolvane::project::View* view() const {
        return m_window ? qobject_cast<tolvane::project::View*>(m_window->centralWidget()) : nullptr;
    }
    static tolvane::Actions& actions() { return tolvane::Actions::singleton(); }

    // Makes the editor's tab current: the chart, or the first subprogram.
    QGraphicsView& raise(Editor editor) {
        tolvane::project::View* tabs = view();
        if (editor == Editor::Chart) {
            tabs->setCurrentIndex(0);
            return *qobject_cast<tolvane::project::SFCView*>(tabs->currentWidget())->chartView();
        }
        const auto core = project()->orvogenProject();
        tabs->on_raiseView(orvogen::model::Project::sdfModelFromIterator(core->getSDFModelsBegin()), true);
        return *qobject_cast<tolvane::project::SDFView*>(tabs->currentWidget())->schematicView();
    }

    // A point of the viewport on an item of that kind (the top item there),
    // or where there is none when the kind is empty.
    static std::optional<QPoint> spotOf(QGraphicsView& graphics, const QString& kind) {
        if (kind.isEmpty()) {
            const QRect area = graphics.viewport()->rect();
            for (int y = 10; y < area.height(); y += 20)
                for (int x = 10; x < area.width(); x += 20)
                    if (!graphics.itemAt(x, y))
                        return QPoint(x, y);
            return std::nullopt;
        }
        for (QGraphicsItem* item : graphics.scene()->items()) {
            if (!item->isVisible() || demangled(typeid(*item).name()) != kind)
                continue;
            graphics.ensureVisible(item, 0, 0);
            const QPoint point = graphics.mapFromScene(item->sceneBoundingRect().center());
            if (graphics.viewport()->rect().contains(point) && graphics.itemAt(point) == item)
                return point;
        }
        return std::nullopt;
    }

    State state(const QAction* action) const {
        State now;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window != m_window.get() && !qobject_cast<QMenu*>(window))
                now.windows << QString::fromLatin1(window->metaObject()->className()) + u' ' + window->windowTitle();
        now.windows.sort();
        now.checked = action && action->isChecked();
        now.language = zeb::qt::translation::Manager::singleton().currentLanguageString();
        now.logLines = zeb::qt::log::Log::singleton().blockCount();
        now.files = QDir(qPath(m_directory.path())).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        if (!m_window)
            return now;
        now.title = m_window->windowTitle();
        for (QDockWidget* dock : m_window->findChildren<QDockWidget*>())
            if (dock->isVisible())
                now.docks << dock->windowTitle();
        tolvane::project::Project* active = project();
        tolvane::project::View* tabs = view();
        if (!active || !tabs)
            return now;
        now.tabs = tabs->count();
        now.currentTab = tabs->currentIndex();
        now.undoIndex = active->undoStack()->index();
        now.undoCount = active->undoStack()->count();
        now.globals = int(active->globalVariables().size());
        now.mode = active->getMode();
        now.running = active->executionState();
        now.clipboardEmpty = active->isClipboardEmpty();
        QGraphicsView* graphics = nullptr;
        if (auto* chart = qobject_cast<tolvane::project::SFCView*>(tabs->currentWidget())) {
            graphics = chart->chartView();
            // The chart keeps its selection itself.
            now.selected = int(chart->model()->selectedIndexes().size());
        } else if (auto* dataflow = qobject_cast<tolvane::project::SDFView*>(tabs->currentWidget())) {
            graphics = dataflow->schematicView();
            now.selected = int(graphics->scene()->selectedItems().size());
        }
        if (graphics) {
            now.items = int(graphics->scene()->items().size());
            now.zoom = graphics->transform().m11();
        }
        return now;
    }

    // What changed, in words; empty when nothing did.
    static QStringList changes(const State& before, const State& after, const std::vector<Shown>& dialogs) {
        QStringList said;
        for (const Shown& dialog : dialogs)
            said << QStringLiteral("dialog %1 \"%2\"%3 %4")
                        .arg(dialog.className, dialog.title,
                             dialog.text.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(dialog.text.left(80)),
                             dialog.accepted ? QStringLiteral("accepted") : QStringLiteral("rejected"));
        const auto changed = [&said](const char* what, const auto& old, const auto& now) {
            if (old != now)
                said << QString::fromLatin1(what);
        };
        for (const QString& window : after.windows)
            if (!before.windows.contains(window))
                said << QStringLiteral("window %1").arg(window);
        changed("title", before.title, after.title);
        changed("tabs", before.tabs, after.tabs);
        changed("current tab", before.currentTab, after.currentTab);
        changed("items", before.items, after.items);
        changed("selection", before.selected, after.selected);
        changed("undo", before.undoIndex + before.undoCount * 1000, after.undoIndex + after.undoCount * 1000);
        changed("global variables", before.globals, after.globals);
        for (const QString& file : after.files)
            if (!before.files.contains(file))
                said << QStringLiteral("file %1").arg(file);
        changed("checked", before.checked, after.checked);
        changed("zoom", before.zoom, after.zoom);
        changed("mode", before.mode, after.mode);
        changed("run", before.running, after.running);
        changed("language", before.language, after.language);
        changed("log", before.logLines, after.logLines);
        changed("clipboard", before.clipboardEmpty, after.clipboardEmpty);
        changed("docks", before.docks, after.docks);
        return said;
    }

    // Lets the command finish: a run it starts is running.
    static void settleAfter(const QAction* action) {
        settle();
        tolvane::project::Project* active = project();
        if (!active)
            return;
        const QList<const QAction*> starts = {&actions().startGlobalAction, &actions().startAllAction,
                                              &actions().startCurrentAction, active->startAllAction(),
                                              active->startAction()};
        // A start that never runs shows as no change.
        if (starts.contains(action))
            (void)QTest::qWaitFor(
                [] { return !project() || project()->executionState() == orvogen::sim::ExecutionState::Running; },
                20000);
        settle();
    }

    // Back to the demonstration as it was opened: windows of their own
    // closed, a run ended, the language of the walk, the file reopened when
    // the command changed the project or replaced it.
    void reset() {
        Popups::closeAll();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window != m_window.get() && !qobject_cast<QMenu*>(window))
                window->close();
        if (project() && project()->executionState() != orvogen::sim::ExecutionState::Terminated) {
            actions().terminateGlobalAction.trigger();
            EXPECT_TRUE(QTest::qWaitFor(
                [] { return !project() || project()->executionState() == orvogen::sim::ExecutionState::Terminated; },
                20000));
        }
        if (zeb::qt::translation::Manager::singleton().currentLanguageString() != m_language)
            useLanguage(m_language);
        if (actions().magnifier.isChecked())
            actions().disableMagnifier.trigger();
        tolvane::project::Project* active = project();
        if (!active || active->fileInfo().absoluteFilePath() != demonstration() || active->isModified() ||
            active->getExecutionMode() != m_executionMode || view()->count() != m_tabs) {
            copyDemonstration();
            m_window->openFile(demonstration());
            settle();
        }
        showTabs();
    }

    // Two entries of one menu or window that share an accelerator are a
    // fault, told once; those of a window mended apart are only noted.
    void checkAccelerators(const QString& where, const QStringList& texts, bool mendedApart = false) {
        for (const QString& clash : acceleratorClashes(texts)) {
            const QString said = QStringLiteral("%1: %2: %3").arg(m_language, where, clash);
            if (m_clashes.contains(said))
                continue;
            m_clashes.insert(said);
            if (mendedApart)
                m_clashesMendedApart << said;
            else
                ADD_FAILURE() << "an accelerator shared in " << said.toStdString();
        }
    }
    void checkAccelerators(QWidget& window) {
        const QString name = QString::fromLatin1(window.metaObject()->className());
        checkAccelerators(QStringLiteral("%1 \"%2\"").arg(name, window.windowTitle()), acceleratedTexts(window),
                          clashesMendedApart.contains(name));
    }

    std::filesystem::path screenshotDirectory() const {
        const auto directory = testing_support::binDir().parent_path() / "screenshots" / "tolvane_walk";
        std::filesystem::create_directories(directory);
        return directory;
    }
    void saveScreenshot(QWidget& widget, const QString& name) const {
        EXPECT_TRUE(widget.grab().save(qPath(screenshotDirectory() / (name.toStdString() + ".png"))));
    }

    testing_support::TemporaryDirectory m_directory;
    QString m_language = QStringLiteral("en");
    // The demonstration's tabs and mode as it opens.
    int m_tabs = 0;
    plugin::gui::ExecutionMode_t m_executionMode{};
    int m_newFiles = 0;
    QSet<QString> m_pictured;
    QSet<QString> m_clashes;
    QStringList m_clashesMendedApart;
    std::unique_ptr<ModalCloser> m_closer = std::make_unique<ModalCloser>(
        demonstration(), [this] { return qPath(m_directory.path() / ("walk" + std::to_string(++m_newFiles))); },
        [this](QWidget& dialog) {
            checkAccelerators(dialog);
            const QString name = m_language + u'_' + QString::fromLatin1(dialog.metaObject()->className())
                                                           .replace(QStringLiteral("::"), QStringLiteral("_"));
            if (!m_pictured.contains(name)) {
                m_pictured.insert(name);
                saveScreenshot(dialog, name);
            }
        });
    std::unique_ptr<tolvane::gui::MainWindow> m_window;

    static inline std::unique_ptr<startup_testing::StartedProgram> s_program;
};

} // namespace walk_testing
