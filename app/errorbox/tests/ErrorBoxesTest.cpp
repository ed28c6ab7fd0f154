// Error boxes from the core log: one box per burst of error lines, whatever
// thread writes them, showing the text after the error marker.

#include "tolvane/gui/ErrorBoxes.h"

#include "orvoutil/Log.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>

namespace {

class ErrorBoxesTest : public ::testing::Test {
protected:
    // Shows nothing but, like a modal box, runs an event loop of its own for a moment.
    tolvane::gui::ErrorBoxes::ShowBox recordingBox() {
        return [this](QWidget* window, const QString& text) {
            EXPECT_EQ(window, &m_window);
            m_shown << text;
            QEventLoop modal;
            QTimer::singleShot(10, &modal, &QEventLoop::quit);
            modal.exec();
        };
    }
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QWidget m_window;
    QStringList m_shown;
};

TEST_F(ErrorBoxesTest, AnErrorLineShowsItsMessageAloneOtherLinesNothing) {
    const tolvane::gui::ErrorBoxes boxes(&m_window, recordingBox());
    auto& log = orvoutil::Log::singleton();
    log << orvoutil::Log::Warning << "a warning" << '\n';
    log << orvoutil::Log::Note << "a note" << '\n';
    settle();
    EXPECT_TRUE(m_shown.isEmpty());
    log << orvoutil::Log::Error << "the file could not be read" << '\n';
    settle();
    EXPECT_EQ(m_shown, QStringList{"the file could not be read"});
}

TEST_F(ErrorBoxesTest, OnlyTheTextAfterTheFirstMarkerIsShown) {
    tolvane::gui::ErrorBoxes boxes(&m_window, recordingBox());
    boxes.postLogError(4, "Project blinky Error: Error: twice");
    boxes.postLogError(4, "no marker at all");
    settle();
    EXPECT_EQ(m_shown, QStringList{"Error: twice"});
}

TEST_F(ErrorBoxesTest, TenErrorsFromAWorkerGiveOneBox) {
    const tolvane::gui::ErrorBoxes boxes(&m_window, recordingBox());
    std::thread worker([] {
        for (int i = 0; i < 10; ++i)
            orvoutil::Log::singleton() << orvoutil::Log::Error << "failure " << i << '\n';
    });
    worker.join();
    settle();
    EXPECT_EQ(m_shown, QStringList{"failure 0"});
    // Those ten are gone; the next one has its own box.
    orvoutil::Log::singleton() << orvoutil::Log::Error << "later" << '\n';
    settle();
    EXPECT_EQ(m_shown, (QStringList{"failure 0", "later"}));
}

// A box the window shows about a failure stands for the error lines that
// explained it, queued before it and written while it is open.
TEST_F(ErrorBoxesTest, AWindowsOwnBoxStandsForTheErrorLinesOfItsFailure) {
    tolvane::gui::ErrorBoxes boxes(&m_window, recordingBox());
    auto& log = orvoutil::Log::singleton();
    log << orvoutil::Log::Error << "the file is not a project" << '\n';
    int ownBoxes = 0;
    boxes.showInsteadOfTheLogsBox([&] {
        ++ownBoxes;
        log << orvoutil::Log::Error << "written while it is open" << '\n';
        settle();
    });
    settle();
    EXPECT_EQ(ownBoxes, 1);
    EXPECT_TRUE(m_shown.isEmpty()) << m_shown.join(u'|').toStdString();
    log << orvoutil::Log::Error << "later" << '\n';
    settle();
    EXPECT_EQ(m_shown, QStringList{"later"});
}

// What a failing work logged, for the window's own box to say; every box
// shown is announced for the log window.
TEST_F(ErrorBoxesTest, TheErrorsAWorkLoggedAreGivenBackAndShownBoxesAnnounced) {
    tolvane::gui::ErrorBoxes boxes(&m_window, recordingBox());
    QStringList announced;
    QObject::connect(&boxes, &tolvane::gui::ErrorBoxes::errorShown,
                     [&announced](const QString& text) { announced << text; });
    auto& log = orvoutil::Log::singleton();
    log << orvoutil::Log::Error << "before" << '\n';
    const QStringList errors = boxes.errorsOf([&log] {
        log << orvoutil::Log::Warning << "a warning" << '\n';
        log << orvoutil::Log::Error << "Error loading file \"a.trvx\": it ends early" << '\n';
        std::thread([] { orvoutil::Log::singleton() << orvoutil::Log::Error << "from a worker" << '\n'; }).join();
    });
    log << orvoutil::Log::Error << "after" << '\n';
    EXPECT_EQ(errors, (QStringList{"Error loading file \"a.trvx\": it ends early", "from a worker"}));
    settle();
    EXPECT_EQ(m_shown, QStringList{"before"});
    EXPECT_EQ(announced, m_shown);
}

TEST_F(ErrorBoxesTest, TheBoxIsACriticalMessageOverTheWindow) {
    const tolvane::gui::ErrorBoxes boxes(&m_window);
    m_window.show();
    QString title;
    QString text;
    int boxesSeen = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxesSeen;
            title = box->windowTitle();
            text = box->text();
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            EXPECT_EQ(box->parentWidget(), &m_window);
            box->accept();
        }
    });
    closer.start(20);
    orvoutil::Log::singleton() << orvoutil::Log::Error << "first" << '\n';
    orvoutil::Log::singleton() << orvoutil::Log::Error << "second" << '\n';
    QTRY_COMPARE(boxesSeen, 1);
    settle();
    QTest::qWait(100);
    EXPECT_EQ(boxesSeen, 1);
    EXPECT_EQ(title, "Error");
    EXPECT_EQ(text, "first");
}

} // namespace
