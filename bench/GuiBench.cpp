// The program with a large subprogram, in its own main window on the offscreen
// platform: a project of N blocks with its layout opened until the window is
// idle and painted, and closed again; Select All and Delete, its undo and redo, a paste of 1,000
// blocks and its undo, a drag of one block step by step and its drop, a zoom
// step, each until idle and painted; and a run of the project with its values
// shown, where the share of the GUI thread's time that its work takes is
// measured. Every case times the core's load of the same file (parse,
// validation and the core project) in the same run and prints its time over
// that one: `of_load`, or `<phase>/load` for a case of several phases.
// `KB_per_block` is the heap the open project takes per block.
#include "AgainstFloor.h"
#include "testing/BuildTree.h"
#include "testing/LaidOutProjects.h"
#include "testing/ProjectFiles.h"
#include "testing/TemporaryDirectory.h"
#include "tolvane/Actions.h"
#include "tolvane/Startup.h"
#include "tolvane/gui/MainWindow.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/SDFView.h"
#include "tolvane/project/View.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/schematic/ActorItem.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sdf/schematic/View.h"
#include "util/PluginLoader.h"
#include "util/XmlSerializer.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QSettings>
#include <QTimer>
#include <QUndoStack>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <malloc.h>

namespace {

using Clock = std::chrono::steady_clock;
using bench::secondsOf;

// A bound for every wait, never a pace.
constexpr auto bound = std::chrono::minutes(30);

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The heap in use, mapped blocks included: unlike the resident size it does
// not depend on what an earlier turn freed.
double heapKilobytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1024.0;
}

// Every event the application delivers other than a timer's: the program is
// idle once a pass over the queue delivers none. Paints of the schematic's
// viewport are counted apart, to know that it was drawn.
class EventWatch : public QObject {
public:
    EventWatch() { qApp->installEventFilter(this); }
    ~EventWatch() override { qApp->removeEventFilter(this); }

    long events() const { return m_events; }
    long paints() const { return m_paints; }
    void watchPaintsOf(QObject* viewport) { m_viewport = viewport; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Timer)
            ++m_events;
        if (event->type() == QEvent::Paint && watched == m_viewport)
            ++m_paints;
        return false;
    }

private:
    long m_events = 0;
    long m_paints = 0;
    QObject* m_viewport = nullptr;
};

// The program's services started from the build tree's installation, with
// settings of its own in a temporary directory, and its main window.
class Program {
public:
    Program() {
        tolvane::readIni(QString::fromStdString((testing_support::binDir() / "tolvane.ini").string()));
        util::PluginLoader::singleton().addGlobalSearchPath(testing_support::binDir());
        tolvane::singletons_init(nullptr);
        tolvane::loadSystem(2);
        tolvane::gui::MainWindowPrompts prompts;
        prompts.openFile = [](QWidget*, const QString&, const QString&, const QString&, QString*) {
            return QString();
        };
        prompts.saveFile = prompts.openFile;
        prompts.message = [](QMessageBox::Icon, QWidget*, const QString&, const QString& text,
                             QMessageBox::StandardButtons, QMessageBox::StandardButton) -> QMessageBox::StandardButton {
            throw std::runtime_error("the program asked: " + text.toStdString());
        };
        prompts.demonstrationProjects = [](QWidget*, const tolvane::gui::TemplateSelector::OpenFile&) {};
        prompts.errorBox = [](QWidget*, const QString& text) {
            throw std::runtime_error("the program showed an error: " + text.toStdString());
        };
        m_window = std::make_unique<tolvane::gui::MainWindow>(prompts);
        m_window->resize(1280, 1000);
        m_window->show();
        m_window->startWithNewProject();
        settle();
    }
    ~Program() {
        m_window.reset();
        tolvane::singletons_done();
    }

    tolvane::gui::MainWindow& window() { return *m_window; }
    EventWatch& watch() { return m_watch; }

    // Runs the event loop until a pass delivers nothing but timers.
    void settle() {
        const auto end = Clock::now() + bound;
        long before = -1;
        while (m_watch.events() != before && Clock::now() < end) {
            before = m_watch.events();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QCoreApplication::sendPostedEvents();
        }
    }

    // The file of a grid of `blocks` blocks, written once.
    const std::string& file(int blocks) {
        auto found = m_files.find(blocks);
        if (found != m_files.end())
            return found->second;
        const auto path = m_directory.path() / ("grid" + std::to_string(blocks) + ".trvx");
        std::ofstream(path) << laid_out_projects::gridProject(blocks / columns, columns);
        return m_files.emplace(blocks, path.string()).first->second;
    }

    // The core's load of the file: parsed, validated and read into a core
    // project, which goes after the time is taken.
    double coreLoad(int blocks) {
        util::XmlSerializer serializer;
        project_file::DocumentPtr document = project_file::owned(nullptr);
        std::shared_ptr<orvogen::model::Project> project;
        const double seconds = secondsOf([&] {
            document = project_file::parse(serializer, file(blocks));
            project = project_file::read(*document);
        });
        benchmark::DoNotOptimize(project);
        return seconds;
    }

    // Opens the grid of `blocks` blocks until the window is idle and painted.
    void open(int blocks) {
        const long paints = m_watch.paints();
        m_window->openFile(QString::fromStdString(file(blocks)));
        m_watch.watchPaintsOf(view().viewport());
        settle();
        if (m_watch.paints() == paints || !scene() ||
            static_cast<int>(scene()->model()->actorItems().size()) != blocks)
            throw std::runtime_error("the grid of " + std::to_string(blocks) + " blocks was not shown");
        m_open = blocks;
    }
    // Opens it unless it is open and unchanged.
    void ensureOpen(int blocks) {
        if (m_open != blocks || project()->undoStack()->index() != 0 || project()->undoStack()->count() != 0)
            open(blocks);
    }
    void close() {
        m_window->startWithNewProject();
        settle();
        m_open = 0;
    }

    static tolvane::project::Project* project() { return tolvane::project::Manager::singleton().activeProject(); }
    tolvane::project::SDFView& tab() const {
        auto* tab = qobject_cast<tolvane::project::SDFView*>(project()->view()->currentWidget());
        if (!tab)
            throw std::runtime_error("the grid's tab is not the current one");
        return *tab;
    }
    tolvane::sdf::schematic::View& view() const { return *tab().schematicView(); }
    tolvane::sdf::schematic::Model* scene() const { return tab().model().get(); }

    static constexpr int columns = 40;

private:
    testing_support::TemporaryDirectory m_directory;
    std::map<int, std::string> m_files;
    EventWatch m_watch;
    std::unique_ptr<tolvane::gui::MainWindow> m_window;
    int m_open = 0;
};

Program* s_program = nullptr;

Program& program() {
    return *s_program;
}

void Open(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    Program& p = program();
    double work = 0;
    double floor = 0;
    double kilobytes = 0;
    for (auto _ : state) {
        p.close();
        floor += p.coreLoad(blocks);
        const double before = heapKilobytes();
        const double once = secondsOf([&] { p.open(blocks); });
        kilobytes = heapKilobytes() - before;
        work += once;
        state.SetIterationTime(once);
    }
    state.counters["of_load"] = work / floor;
    state.counters["KB_per_block"] = kilobytes / blocks;
}

// The open grid closed for a new project, until idle and painted: what opening
// another file begins with.
void Close(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    Program& p = program();
    double work = 0;
    double floor = 0;
    for (auto _ : state) {
        p.ensureOpen(blocks);
        floor += p.coreLoad(blocks);
        const double once = secondsOf([&] { p.close(); });
        work += once;
        state.SetIterationTime(once);
    }
    state.counters["of_load"] = work / floor;
}

// Clicks the action and waits until the program is idle and painted.
double triggered(QAction& action) {
    return secondsOf([&] {
        action.trigger();
        program().settle();
    });
}

double undone(bool redo) {
    return secondsOf([&] {
        QUndoStack& stack = *Program::project()->undoStack();
        redo ? stack.redo() : stack.undo();
        program().settle();
    });
}

// Select All and Delete, its undo and its redo; the redo is undone untimed.
void DeleteAll(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    Program& p = program();
    p.ensureOpen(blocks);
    tolvane::Actions& actions = tolvane::Actions::singleton();
    double remove = 0, undo = 0, redo = 0, floor = 0;
    for (auto _ : state) {
        floor += p.coreLoad(blocks);
        p.view().setFocus();
        const double once = triggered(actions.selectAllGlobalAction) + triggered(actions.removeAction);
        if (!p.scene()->model()->actorItems().isEmpty())
            state.SkipWithError("Delete left blocks");
        remove += once;
        undo += undone(false);
        redo += undone(true);
        undone(false);
        state.SetIterationTime(once);
    }
    state.counters["delete/load"] = remove / floor;
    state.counters["undo/load"] = undo / floor;
    state.counters["redo/load"] = redo / floor;
}

// 1,000 blocks copied and pasted into the subprogram, and the paste undone.
void Paste(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    constexpr int pasted = 1000;
    Program& p = program();
    p.ensureOpen(blocks);
    tolvane::sdf::schematic::Model& scene = *p.scene();
    scene.clearSelection();
    const auto controllerBlocks = scene.model()->actorItems();
    for (int block = 0; block < pasted; ++block)
        dynamic_cast<QGraphicsItem*>(scene.item(controllerBlocks[block]->index()))->setSelected(true);
    tolvane::Actions& actions = tolvane::Actions::singleton();
    triggered(actions.copyAction);
    double paste = 0, undo = 0, floor = 0;
    for (auto _ : state) {
        floor += p.coreLoad(blocks);
        const double once = triggered(actions.pasteAction);
        if (p.scene()->model()->actorItems().size() != blocks + pasted)
            state.SkipWithError("the paste did not add the blocks");
        paste += once;
        undo += undone(false);
        state.SetIterationTime(once);
    }
    state.counters["paste/load"] = paste / floor;
    state.counters["undo/load"] = undo / floor;
}

// A move carries the held buttons; a press or release the left button.
void sendMouse(QWidget* viewport, QEvent::Type type, const QPoint& point, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(point), viewport->mapToGlobal(QPointF(point)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// One block in the middle of the grid dragged by its grip bar at scale 1,
// a grid step at a time; each step is timed until idle and painted, then the
// drop; the move is undone untimed.
void Drag(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    constexpr int steps = 20;
    Program& p = program();
    p.ensureOpen(blocks);
    const auto controllerBlocks = p.scene()->model()->actorItems();
    const auto* block = dynamic_cast<const tolvane::sdf::schematic::ActorItem*>(
        p.scene()->item(controllerBlocks[blocks / 2 + Program::columns / 2]->index()));
    tolvane::sdf::schematic::View& view = p.view();
    QWidget* viewport = view.viewport();
    double step = 0, drop = 0, floor = 0;
    long moves = 0;
    for (auto _ : state) {
        floor += p.coreLoad(blocks);
        // As the schematic's "Original size": the view no longer fits itself to the window.
        view.on_model_resetScale(block->sceneBoundingRect().center());
        view.centerOn(block);
        p.settle();
        const QPoint grip = view.mapFromScene(block->mapToScene(block->geometry().topBar.center()));
        sendMouse(viewport, QEvent::MouseMove, grip, Qt::NoButton);
        sendMouse(viewport, QEvent::MouseButtonPress, grip, Qt::LeftButton);
        p.settle();
        double once = 0;
        for (int move = 1; move <= steps; ++move) {
            once += secondsOf([&] {
                sendMouse(viewport, QEvent::MouseMove, grip + QPoint(6 * move, 6 * move), Qt::LeftButton);
                p.settle();
            });
            ++moves;
        }
        step += once;
        drop += secondsOf([&] {
            sendMouse(viewport, QEvent::MouseButtonRelease, grip + QPoint(6 * steps, 6 * steps), Qt::NoButton);
            p.settle();
        });
        if (Program::project()->undoStack()->count() != 1)
            state.SkipWithError("the drag moved nothing");
        undone(false);
        state.SetIterationTime(once / steps);
    }
    state.counters["step_ms"] = step / static_cast<double>(moves) * 1000;
    state.counters["step/load"] = step / static_cast<double>(moves) / (floor / static_cast<double>(state.iterations()));
    state.counters["drop/load"] = drop / floor;
}

// A zoom step in and one out of the drawing fitted into the window.
void Zoom(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    Program& p = program();
    p.ensureOpen(blocks);
    tolvane::Actions& actions = tolvane::Actions::singleton();
    p.view().fit();
    p.settle();
    double zoom = 0, floor = 0;
    for (auto _ : state) {
        floor += p.coreLoad(blocks);
        const double once = triggered(actions.zoomInAction) + triggered(actions.zoomOutAction);
        zoom += once;
        state.SetIterationTime(once / 2);
    }
    state.counters["step/load"] = zoom / 2 / floor;
}

// The project run for a few seconds with its values shown in the fitted
// drawing: `busy` is the GUI thread's processor time over the run's.
void Run(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    constexpr auto runTime = std::chrono::seconds(5);
    Program& p = program();
    p.ensureOpen(blocks);
    tolvane::Actions& actions = tolvane::Actions::singleton();
    p.view().fit();
    p.settle();
    double busy = 0, wall = 0, floor = 0;
    long paints = 0;
    for (auto _ : state) {
        floor += p.coreLoad(blocks);
        const long paintsBefore = p.watch().paints();
        const double cpuBefore = threadSeconds();
        const double once = secondsOf([&] {
            actions.startGlobalAction.trigger();
            QEventLoop loop;
            QTimer::singleShot(runTime, &loop, &QEventLoop::quit);
            loop.exec();
        });
        busy += threadSeconds() - cpuBefore;
        wall += once;
        paints += p.watch().paints() - paintsBefore;
        if (Program::project()->getMode() != tolvane::project::Project::SimulationMode)
            state.SkipWithError("the project did not run");
        actions.terminateGlobalAction.trigger();
        p.settle();
        state.SetIterationTime(once);
    }
    state.counters["busy"] = busy / wall;
    state.counters["paints_per_s"] = static_cast<double>(paints) / wall;
    state.counters["busy/load"] = busy / floor;
}

// The offscreen platform warns of every block widget's size constraints,
// which no screen's platform does: the warnings would bury the results.
QtMessageHandler s_nextHandler = nullptr;

void dropOffscreenSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    s_nextHandler(type, context, message);
}

} // namespace

BENCHMARK(Open)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Close)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteAll)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Paste)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Drag)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Zoom)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Run)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The program's settings live in a temporary directory; numbers read in the C
// locale; the offscreen platform unless another is asked for.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale::c());
    const testing_support::TemporaryDirectory settingsDirectory;
    QCoreApplication::setOrganizationName(QStringLiteral("tolvane-bench"));
    QCoreApplication::setApplicationName(QStringLiteral("gui_bench"));
    const QString directory = QString::fromStdString(settingsDirectory.path().string());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, directory);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, directory);
    s_nextHandler = qInstallMessageHandler(dropOffscreenSizeHintWarnings);
    QApplication application(argc, argv);
    {
        QSettings().setValue("language", "en");
        Program started;
        s_program = &started;

        benchmark::RunSpecifiedBenchmarks();
        s_program = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
