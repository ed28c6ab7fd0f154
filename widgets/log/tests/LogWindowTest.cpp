/*
 * Tests the dockable log window with real, exposed windows: its tie to the menu action, its title
 * and document, and which lines are in sight. The fixture makes the log singleton before any
 * window, because the window's constructor takes its document from it. Scrolling on opening or on
 * a request is queued, so those checks wait for the line with qWaitFor instead of looking at once.
 */
#include "zeb/qt/log/Log.h"
#include "zeb/qt/log/View.h"
#include "zeb/qt/log/Window.h"
#include "zeb_qt_testing/Application.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>
#include <zeb/core/Log.h>

using zeb::qt::log::Log;

namespace {

// Gives each test a fresh singleton log and English texts, so that neither messages nor the
// language carry over from the test before.
class LogWindowTest : public ::testing::Test {
protected:
    LogWindowTest() {
        zeb_qt_testing::useLanguage(QStringLiteral("en"));
        Log::init(false);
    }
    ~LogWindowTest() override { Log::done(); }

    // A main window with the log window docked, hidden, as the program has it.
    zeb::qt::log::Window& hiddenWindow() {
        // The main window is the parent and deletes it; callers get a reference only.
        auto* window = new zeb::qt::log::Window(nullptr, &m_main);
        m_main.addDockWidget(Qt::BottomDockWidgetArea, window);
        m_main.setCentralWidget(new QWidget);
        // Small enough that the log's lines don't all fit, without which the tests on scrolling
        // would show nothing.
        m_main.resize(520, 260);
        // Hidden before the main window is shown, so that a test's own show() is what first opens
        // it.
        window->hide();
        m_main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_main));
        return *window;
    }
    static void logLines(const QString& pattern, int first, int count) {
        for (int line = first; line < first + count; ++line)
            Log::singleton().log(pattern.arg(line));
    }
    // Whether the view shows the whole of the last line that holds the text.
    static bool shows(const zeb::qt::log::View& view, const QString& text) {
        // The same backward search as the view's reveal, so both mean the newest line when several
        // hold the text.
        const QTextCursor found =
            view.document()->find(text, view.document()->characterCount() - 1, QTextDocument::FindBackward);
        // The cursor is put at the start of the line's paragraph; its rectangle is in viewport
        // coordinates, like the rectangle it is compared with.
        return !found.isNull() && view.viewport()->rect().contains(view.cursorRect(QTextCursor(found.block())));
    }
    static zeb::qt::log::View& viewOf(zeb::qt::log::Window& window) {
        return *qobject_cast<zeb::qt::log::View*>(window.widget());
    }

    QMainWindow m_main;
};

} // namespace

TEST_F(LogWindowTest, TheActionAndTheWindowFollowEachOther) {
    QMainWindow main;
    QAction action(QStringLiteral("Log"));
    action.setCheckable(true);
    auto* window = new zeb::qt::log::Window(&action, &main);
    main.addDockWidget(Qt::BottomDockWidgetArea, window);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(action.isChecked());

    // Closing hides the dock widget, and the hide event has to clear the action's check mark.
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(action.isChecked());

    // trigger() flips the check mark of a checkable action before it emits triggered, so the
    // window's slot finds the new state and shows or hides accordingly.
    action.trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(action.isChecked());

    action.trigger();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(LogWindowTest, ShowsTheSingletonDocument) {
    QMainWindow main;
    auto* window = new zeb::qt::log::Window(nullptr, &main);
    main.addDockWidget(Qt::BottomDockWidgetArea, window);
    main.setCentralWidget(new QWidget);
    main.resize(520, 260);
    EXPECT_EQ(window->objectName(), "LogMessageWindow");
    EXPECT_EQ(window->windowTitle(), "Messages Window") << "as the menu names it";
    // The title has to follow a change of language while the window exists.
    zeb_qt_testing::useLanguage(QStringLiteral("de"));
    EXPECT_EQ(window->windowTitle(), "Meldungsfenster");
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
    auto* view = qobject_cast<zeb::qt::log::View*>(window->widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->document(), &Log::singleton());
    EXPECT_TRUE(view->isReadOnly());

    // Core log lines are posted even when written in the GUI thread, so they are in the document
    // only after sendPostedEvents below.
    zeb::core::Log::singleton() << "Loading units ..." << '\n';
    for (int i = 0; i < 3; ++i)
        zeb::core::Log::singleton() << "Board not found" << '\n';
    Log::singleton().postLog(QStringLiteral("Simulation started"), 1);
    QCoreApplication::sendPostedEvents();
    // The leading line break comes from the empty paragraph every document starts with. Three
    // equal lines show as the message and two dots.
    EXPECT_EQ(view->toPlainText(), "\nLoading units ...\nBoard not found..\nSimulation started");

    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    zeb_qt_testing::saveScreenshot(main, "log_window");
}

// Opened once the start-up has filled the log, the window shows the newest
// lines, and keeps them in sight as more come.
TEST_F(LogWindowTest, OpensAtTheNewestLinesAndFollowsThem) {
    // 60 lines come before the window exists and 30 while it is hidden; with the first, empty
    // paragraph that makes 91, still under the limit of 100.
    logLines(QStringLiteral("Loading unit %1"), 0, 60);
    zeb::qt::log::Window& window = hiddenWindow();
    logLines(QStringLiteral("Loading unit %1"), 60, 30);
    window.show();
    const zeb::qt::log::View& view = viewOf(window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(view, QStringLiteral("Loading unit 89")); }, 5000));
    EXPECT_FALSE(shows(view, QStringLiteral("Loading unit 0")));
    // These pass the limit of 100 paragraphs, so the view has to follow the end while old lines
    // drop out at the top.
    logLines(QStringLiteral("Loaded device %1"), 0, 20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(view, QStringLiteral("Loaded device 19")); }, 5000));
}

// An error a box told of: the window shows its line when it opens, or at
// once when it is open, and keeps it in sight while later lines come.
TEST_F(LogWindowTest, ShowsTheLineItIsAskedFor) {
    logLines(QStringLiteral("Loading unit %1"), 0, 30);
    zeb::qt::log::Window& window = hiddenWindow();
    const zeb::qt::log::View& view = viewOf(window);
    // The line has a prefix that the text asked for below lacks: part of a line is enough to find
    // it.
    Log::singleton().log(QStringLiteral("Error: Error loading file \"pong.trvx\": it ends early"));
    logLines(QStringLiteral("Loading symbol %1"), 0, 40);
    // The window is still hidden, so the request has to wait until it is shown.
    window.reveal(QStringLiteral("Error loading file \"pong.trvx\": it ends early"));
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(view, QStringLiteral("pong.trvx")); }, 5000));
    // The 40 lines after the error don't fit below it, so the newest must be out of sight.
    EXPECT_FALSE(shows(view, QStringLiteral("Loading symbol 39")));
    logLines(QStringLiteral("Loaded device %1"), 0, 10);
    QCoreApplication::processEvents();
    // The cursor stays on the line revealed, so scrolling to the cursor on new text keeps that
    // line in view instead of the end.
    EXPECT_TRUE(shows(view, QStringLiteral("pong.trvx")));
    zeb_qt_testing::saveScreenshot(m_main, "log_window_error_shown");

    Log::singleton().log(QStringLiteral("Error: Error loading file \"lamp.trvx\": no layout part"));
    logLines(QStringLiteral("Loading device %1"), 0, 40);
    // Now the window is open and no show event follows: the request itself has to bring about the
    // scrolling. The document has passed 100 paragraphs by now, but only the oldest lines were
    // dropped.
    window.reveal(QStringLiteral("Error loading file \"lamp.trvx\": no layout part"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(view, QStringLiteral("lamp.trvx")); }, 5000));
}
