#include "zeb/qt/log/Log.h"
#include "zeb/qt/log/View.h"
#include "zeb/qt/log/Window.h"
#include "zeb_qt_testing/Application.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <zeb/core/Log.h>

using zeb::qt::log::Log;

namespace {

class LogWindowTest : public ::testing::Test {
protected:
    LogWindowTest() {
        zeb_qt_testing::useLanguage(QStringLiteral("en"));
        Log::init(false);
    }
    ~LogWindowTest() override { Log::done(); }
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

    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(action.isChecked());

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
    zeb_qt_testing::useLanguage(QStringLiteral("de"));
    EXPECT_EQ(window->windowTitle(), "Meldungsfenster");
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
    auto* view = qobject_cast<zeb::qt::log::View*>(window->widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->document(), &Log::singleton());
    EXPECT_TRUE(view->isReadOnly());

    zeb::core::Log::singleton() << "Loading units ..." << '\n';
    for (int i = 0; i < 3; ++i)
        zeb::core::Log::singleton() << "Board not found" << '\n';
    Log::singleton().postLog(QStringLiteral("Simulation started"), 1);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(view->toPlainText(), "\nLoading units ...\nBoard not found..\nSimulation started");

    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    zeb_qt_testing::saveScreenshot(main, "log_window");
}
