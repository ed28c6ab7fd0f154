// A project made in the real main window as a person makes one: a new
// project; in its subprogram two constants, an addition and a value display
// dragged from the library and connected with the mouse; a global variable
// added with "Add..." and written by the subprogram; the chart's transition
// condition typed to read it; simulated, the display's value seen to change;
// generated and built for the board; saved, closed, opened again, and the
// same project as saved. Changed once more, a damaged file opened in its
// place asks once about the change and says why it failed to load, and the
// message window opens at that reason. A paste of the board's one display
// says that it cannot go and why. A demonstration chosen from the Help
// menu, its tab clicked, asks for a name on Save and leaves the installed
// file as it was.

#include "WalkWindow.h"
#include "testing/TestOutput.h"
#include "tolvane/componentlibrary/LibraryWidget.h"
#include "tolvane/componentlibrary/TreeView.h"
#include "tolvane/sdf/schematic/ActorItem.h"
#include "tolvane/sdf/schematic/ConnectorItem.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sdf/schematic/ValueItem.h"
#include "tolvane/sfc/schematic/ItemEditors.h"
#include "zeb/qt/log/View.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace walk_testing {
namespace {

namespace schematic = tolvane::sdf::schematic;
using RunState = orvogen::sim::ExecutionState;

class Scenario : public WalkWindowTest {
protected:
    // Clicks the main tool bar's button of the action.
    void clickButton(QAction& action) {
        for (QToolBar* bar : m_window->findChildren<QToolBar*>())
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(&action))) {
                QTest::mouseClick(button, Qt::LeftButton);
                settle();
                return;
            }
        ADD_FAILURE() << "no tool button for " << action.text().toStdString();
    }

    tolvane::project::SDFView& subprogram() {
        raise(Editor::Dataflow);
        return *qobject_cast<tolvane::project::SDFView*>(view()->currentWidget());
    }
    QGraphicsView& schematicView() { return *subprogram().schematicView(); }

    // The library entry whose text is `name`, found anywhere in its tree.
    static QModelIndex entry(const QAbstractItemModel& model, const QString& name, const QModelIndex& parent = {}) {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            if (index.data().toString() == name)
                return index;
            if (const QModelIndex below = entry(model, name, index); below.isValid())
                return below;
        }
        return {};
    }

    // Drags the library's entry into the schematic and drops it at the
    // viewport point; the block placed there.
    schematic::ActorItem* place(const QString& name, const QPoint& at) {
        tolvane::componentlibrary::TreeView& tree = *subprogram().library()->treeView();
        const QModelIndex index = entry(*tree.model(), name);
        if (!index.isValid()) {
            QStringList all;
            const std::function<void(const QModelIndex&, int)> list = [&](const QModelIndex& parent, int depth) {
                for (int row = 0; row < tree.model()->rowCount(parent); ++row) {
                    const QModelIndex index = tree.model()->index(row, 0, parent);
                    all << QString(depth * 2, u' ') + index.data().toString();
                    list(index, depth + 1);
                }
            };
            list({}, 0);
            ADD_FAILURE() << "the library has no " << name.toStdString() << ":\n" << all.join(u'\n').toStdString();
            return nullptr;
        }
        const QList<schematic::ActorItem*> before = blocks();
        tree.scrollTo(index);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(index).center());
        const std::unique_ptr<QMimeData> data(tree.dragData());
        QWidget* viewport = schematicView().viewport();
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &drop);
        settle();
        for (schematic::ActorItem* block : blocks())
            if (!before.contains(block))
                return block;
        ADD_FAILURE() << "dropping " << name.toStdString() << " placed no block";
        return nullptr;
    }
    QList<schematic::ActorItem*> blocks() {
        QList<schematic::ActorItem*> found;
        for (QGraphicsItem* item : schematicView().scene()->items())
            if (auto* block = dynamic_cast<schematic::ActorItem*>(item))
                found << block;
        return found;
    }

    // Draws a net with the mouse from the output to the input.
    void connect(schematic::ConnectorItem* from, schematic::ConnectorItem* to) {
        ASSERT_TRUE(from && to);
        QGraphicsView& graphics = schematicView();
        const auto at = [&graphics](const schematic::ConnectorItem* connector) {
            return graphics.mapFromScene(connector->mapToScene(QPointF(0, 0)));
        };
        // The view shows the connector at the point.
        const auto shows = [&graphics](QPoint point, const schematic::ConnectorItem* connector) {
            return graphics.items(point).contains(connector);
        };
        QWidget* viewport = graphics.viewport();
        const int before = subprogramUndo();
        // Hovering lets pending events run, among them the view fitting the
        // drawing to a viewport that scroll bars narrowed, which moves what
        // lies where: the drag's points are taken once the view shows both
        // connectors at them, and nothing runs between them and the drag.
        QPoint start;
        QPoint end;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QTest::mouseMove(viewport, at(from));
                start = at(from);
                end = at(to);
                return shows(start, from) && shows(end, to);
            },
            10000))
            << "the view does not show the connectors where it maps them";
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        for (const QPoint& point : {(start + end) / 2, end}) {
            QMouseEvent moved(QEvent::MouseMove, QPointF(point), viewport->mapToGlobal(QPointF(point)), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &moved);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
        settle();
        EXPECT_EQ(subprogramUndo(), before + 1) << "no net drawn";
    }
    // Types the value into the editor on the constant's symbol.
    void setValue(schematic::ActorItem& constant, const QString& value) {
        // The editor shows one line edit of its value's kind at a time.
        QLineEdit* editor = nullptr;
        for (QGraphicsItem* item : schematicView().scene()->items())
            if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item);
                proxy && proxy->widget() && constant.isAncestorOf(proxy))
                for (auto* pages : proxy->widget()->findChildren<QStackedWidget*>())
                    if (auto* edit = qobject_cast<QLineEdit*>(pages->currentWidget()))
                        editor = edit;
        ASSERT_TRUE(editor) << "the constant shows no editor";
        const int before = subprogramUndo();
        editor->selectAll();
        QTest::keyClicks(editor, value);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        EXPECT_EQ(subprogramUndo(), before + 1) << "the constant did not take " << value.toStdString();
    }
    static QList<schematic::ConnectorItem*> shown(const QList<schematic::ConnectorItem*>& connectors) {
        QList<schematic::ConnectorItem*> visible;
        for (schematic::ConnectorItem* connector : connectors)
            if (connector->isVisible())
                visible << connector;
        return visible;
    }
    static int subprogramUndo() { return project()->undoStack()->count(); }

    // The values the schematic's value boxes show.
    QStringList valuesShown() {
        QStringList texts;
        for (QGraphicsItem* item : schematicView().scene()->items())
            if (const auto* value = dynamic_cast<const schematic::ValueItem*>(item))
                texts << value->text();
        return texts;
    }

    // The dialogs shown since the closer was last told what to expect.
    QString asked() const {
        QStringList dialogs;
        for (const Shown& dialog : m_closer->shown())
            dialogs << dialog.className + u' ' + dialog.title + u' ' + dialog.text +
                           (dialog.accepted ? QStringLiteral(" accepted") : QStringLiteral(" rejected"));
        return dialogs.join(u'\n');
    }

    // The project file as the program writes it, read back as text.
    static std::string contentsOf(const QString& file) {
        QFile read(file);
        EXPECT_TRUE(read.open(QIODevice::ReadOnly)) << file.toStdString();
        return read.readAll().toStdString();
    }
};

TEST_F(Scenario, AProjectMadeAsAPersonMakesOneRunsIsBuiltAndComesBackAsSaved) {
    useLanguage(QStringLiteral("en"));
    m_window = std::make_unique<tolvane::gui::MainWindow>();
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->startWithNewProject();
    settle();
    clickButton(actions().newProjectAction);
    ASSERT_TRUE(project());
    EXPECT_EQ(project()->displayName(), "Unnamed");

    // The subprogram of the new project's second step.
    schematic::ActorItem* first = place("Constant", {60, 60});
    schematic::ActorItem* second = place("Constant", {60, 200});
    schematic::ActorItem* addition = place("Addition", {260, 130});
    schematic::ActorItem* display = place("Value Display", {460, 130});
    ASSERT_TRUE(first && second && addition && display);
    setValue(*first, "1");
    setValue(*second, "2");
    // The addition shows two of its summands' inputs.
    const QList<schematic::ConnectorItem*> summands = shown(addition->inputs());
    ASSERT_EQ(summands.size(), 2);
    connect(first->outputs().value(0), summands[0]);
    connect(second->outputs().value(0), summands[1]);
    connect(addition->outputs().value(0), display->inputs().value(0));

    // A global variable through the table's "Add...", named in its prompt.
    raise(Editor::Chart);
    QPushButton* add = nullptr;
    for (auto* button : view()->currentWidget()->findChildren<QPushButton*>())
        if (button->text() == "Add...")
            add = button;
    ASSERT_TRUE(add);
    m_closer->workWith([](QWidget& dialog) {
        if (auto* name = dialog.findChild<QLineEdit*>()) {
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("sum"));
        }
    });
    m_closer->expect(Close::Accept);
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    m_closer->workWith({});
    ASSERT_EQ(m_closer->shown().size(), 1u) << "Add... asked no name";
    ASSERT_TRUE(project()->getGlobalVariable(QStringLiteral("sum")));

    // Written by the subprogram.
    schematic::ActorItem* writer = place("sum writer", {460, 260});
    ASSERT_TRUE(writer);
    connect(addition->outputs().value(0), writer->inputs().value(0));

    // The transition back from the subprogram's step reads it.
    QGraphicsView& chart = raise(Editor::Chart);
    tolvane::sfc::schematic::TransitionItemEditor* condition = nullptr;
    for (QGraphicsItem* item : chart.scene()->items())
        if (auto* editor = dynamic_cast<tolvane::sfc::schematic::TransitionItemEditor*>(item))
            if (editor->toPlainText() != "true")
                condition = editor;
    ASSERT_TRUE(condition);
    const QPoint conditionAt = chart.mapFromScene(condition->sceneBoundingRect().center());
    QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, conditionAt);
    QTest::keyClick(chart.viewport(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(chart.viewport(), QStringLiteral("sum == 3"));
    QTest::keyClick(chart.viewport(), Qt::Key_Return);
    settle();
    EXPECT_EQ(condition->toPlainText(), "sum == 3");
    EXPECT_EQ(project()->undoStack()->undoText(), "Set transition condition to \"sum == 3\"");

    // Simulated: the display's value comes.
    clickButton(actions().showData);
    const QStringList before = valuesShown();
    EXPECT_FALSE(before.contains("3")) << before.join(u'|').toStdString();
    actions().startGlobalAction.trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return project()->executionState() == RunState::Running; }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return valuesShown().contains("3"); }, 30000))
        << valuesShown().join(u'|').toStdString();
    saveScreenshot(*m_window, "scenario_running");
    actions().terminateGlobalAction.trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return project()->executionState() == RunState::Terminated; }, 30000));

    // Generated and built for the board, not uploaded: no board is there.
    const std::filesystem::path output = m_directory.path() / "out";
    std::filesystem::create_directories(output);
    QString log;
    m_closer->workWith([&](QWidget& dialog) {
        auto* directory = dialog.findChild<QLineEdit*>("outputDirectoryEdit");
        if (!directory)
            return;
        directory->clear();
        QTest::keyClicks(directory, qPath(output));
        emit directory->editingFinished();
        dialog.findChild<QCheckBox*>("uploadCheckBox")->setChecked(false);
        dialog.findChild<QCheckBox*>("debugCheckBox")->setChecked(false);
        QTest::mouseClick(dialog.findChild<QPushButton*>("generateButton"), Qt::LeftButton);
        log = dialog.findChild<QTextEdit*>("logView")->toPlainText();
        saveScreenshot(dialog, "scenario_code_generation");
        QTest::mouseClick(dialog.findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    });
    m_closer->expect(Close::Reject);
    actions().modeCodeGenerationAction.trigger();
    actions().generateAction.trigger();
    settle();
    m_closer->workWith({});
    EXPECT_TRUE(log.contains("Code generation completed successfully.")) << log.toStdString();
    EXPECT_FALSE(testing_support::readFile(output / "build" / "image").empty()) << log.toStdString();
    actions().modeSimulationAction.trigger();

    // Saved through its dialog, the window closed, the file opened again.
    m_closer->expect(Close::Accept);
    ASSERT_TRUE(actions().saveAction.isEnabled());
    clickButton(actions().saveAction);
    // Named in the dialog without its extension.
    const QString saved = project()->fileInfo().absoluteFilePath();
    ASSERT_TRUE(saved.endsWith(".trvx")) << saved.toStdString() << ' ' << asked().toStdString() << '\n'
                                         << zeb::qt::log::Log::singleton().toPlainText().right(600).toStdString();
    ASSERT_TRUE(QFileInfo::exists(saved)) << saved.toStdString();
    EXPECT_FALSE(project()->isModified());
    EXPECT_TRUE(m_window->close());
    m_window.reset();

    m_window = std::make_unique<tolvane::gui::MainWindow>();
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->startWithNewProject();
    settle();
    m_closer->setOpenFile(saved);
    m_closer->expect(Close::Accept);
    clickButton(actions().openAction);
    ASSERT_EQ(project()->fileInfo().absoluteFilePath(), saved) << asked().toStdString();
    EXPECT_TRUE(project()->getGlobalVariable(QStringLiteral("sum")));
    EXPECT_EQ(blocks().size(), 5);

    // A copy of the whole subprogram with the board's one display cannot all
    // be pasted: the question names the display and the global variable's
    // one writer, and why.
    schematic::ActorItem* oled = place("OLED Display", {460, 360});
    ASSERT_TRUE(oled);
    actions().selectAllGlobalAction.trigger();
    actions().copyGlobalAction.trigger();
    m_closer->expect(Close::Reject);
    clickButton(actions().pasteAction);
    ASSERT_EQ(m_closer->shown().size(), 1u) << asked().toStdString();
    const QString oledName = subprogram().model()->data(oled->index(), tolvane::sdf::model::Name).toString();
    // In the clipboard's order.
    QStringList lines = m_closer->shown()[0].text.split(u'\n');
    std::sort(lines.begin() + 1, lines.end() - 1);
    EXPECT_EQ(lines, (QStringList{"2 of 6 function blocks cannot be inserted:",
                                  "\"" + oledName + "\": the device \"Trenvik Vesk\" has none left of what it needs",
                                  "\"sum\": the device \"Variables\" has none left of what it needs",
                                  "Do you want to continue?"}));
    EXPECT_EQ(blocks().size(), 6) << "nothing pasted";
    project()->undoStack()->undo();

    // Saved again unchanged, it writes what it read.
    project()->setLayoutModified(true);
    m_closer->expect(Close::Accept);
    const std::string written = contentsOf(saved);
    clickButton(actions().saveAction);
    EXPECT_EQ(contentsOf(saved), written);

    // Changed, and a damaged project opened in its place.
    project()->setLayoutModified(true);
    const std::string whole =
        testing_support::readFile(testing_support::stagedDataDir() / "examples" / "Trenvik Vesk" / "pong.trvx");
    const QString damaged = qPath(m_directory.file("damaged.trvx", whole.substr(0, 300)));
    m_closer->setOpenFile(damaged);
    m_closer->workWith([](QWidget& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog); box && box->button(QMessageBox::Discard))
            box->button(QMessageBox::Discard)->click();
    });
    m_closer->expect(Close::Accept);
    clickButton(actions().openAction);
    m_closer->workWith({});
    QStringList boxes;
    for (const Shown& dialog : m_closer->shown())
        if (dialog.className == "QMessageBox")
            boxes << dialog.text;
    ASSERT_EQ(boxes.size(), 2) << asked().toStdString();
    EXPECT_TRUE(boxes[0].contains("has been modified")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[1].startsWith("The file " + damaged + " failed to load:\n\nError uncompressing file \"" +
                                    damaged + "\": "))
        << boxes[1].toStdString();
    ASSERT_TRUE(project());
    EXPECT_FALSE(project()->isModified());
    actions().messagesWindowAction.trigger();
    const auto* messages = m_window->findChild<zeb::qt::log::View*>();
    ASSERT_TRUE(messages);
    const QString reason = boxes[1].section(QStringLiteral("\n\n"), 1).section(u'\n', 0, 0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QTextCursor line = messages->document()->find(reason, messages->document()->characterCount() - 1,
                                                                QTextDocument::FindBackward);
            return !line.isNull() &&
                   messages->viewport()->rect().contains(messages->cursorRect(QTextCursor(line.block())));
        },
        5000))
        << messages->toPlainText().right(400).toStdString();
    saveScreenshot(*m_window, "scenario_failed_load");

    const std::filesystem::path blinky = testing_support::stagedDataDir() / "examples" / "Trenvik Vesk" / "blinky.trvx";
    const std::string installed = testing_support::readFile(blinky);
    m_closer->expect(Close::Accept);
    actions().showTemplateSelectorAction.trigger();
    settle();
    ASSERT_EQ(project()->copiedFrom().absoluteFilePath(), qPath(blinky)) << asked().toStdString();
    EXPECT_EQ(project()->displayName(), "Unnamed");
    QTest::mouseClick(view()->tabBar(), Qt::LeftButton, {}, view()->tabBar()->tabRect(0).center());
    settle();
    ASSERT_TRUE(project()->isModified());
    m_closer->expect(Close::Reject);
    clickButton(actions().saveAction);
    ASSERT_FALSE(m_closer->shown().empty());
    EXPECT_EQ(m_closer->shown()[0].title, "Save Project As") << asked().toStdString();
    EXPECT_EQ(testing_support::readFile(blinky), installed);
}

} // namespace
} // namespace walk_testing
