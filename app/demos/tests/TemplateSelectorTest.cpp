// The demonstration-project chooser: the projects that exist in the examples
// directory, the start-up switch, and what the chooser opens.

#include "tolvane/gui/TemplateSelector.h"

#include "testing/TemporaryDirectory.h"
#include "zeb_qt_testing/Application.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <fstream>

namespace {

using tolvane::gui::TemplateSelector;

// Starts with no projects installed: a test that skips install leaves the examplesdir setting as
// it was, which the test for an empty chooser relies on.
class TemplateSelectorTest : public zeb_qt_testing::SettingsTest {
protected:
    // The projects' files that exist, below the examples directory.
    void install(std::initializer_list<const char*> files) {
        // Has to come first, because an ofstream creates no directories and would fail silently,
        // leaving no file for the chooser to find.
        std::filesystem::create_directories(m_examples.path() / "Trenvik Vesk");
        for (const char* file : files)
            std::ofstream(m_examples.path() / "Trenvik Vesk" / file) << "<project/>";
        // The setting names the root, not the Trenvik Vesk directory below it. Later QSettings
        // objects in the process see the value, so a chooser must be built after install to be
        // sure of it.
        QSettings().setValue("examplesdir", QString::fromStdString(m_examples.path().string()));
    }
    QString path(const char* file) const {
        return QString::fromStdString((m_examples.path() / "Trenvik Vesk" / file).string());
    }
    // Runs the chooser and answers it with `answer` once it shows.
    QStringList runAnswering(const std::function<void(TemplateSelector&)>& answer) {
        QStringList opened;
        // Queued before run, because run blocks in the chooser's own event loop and that loop is
        // what fires the timer. If no chooser is the active modal widget, the callback leaves
        // without touching `answer` and the caller gets an empty list.
        QTimer::singleShot(0, [&answer] {
            auto* selector = qobject_cast<TemplateSelector*>(QApplication::activeModalWidget());
            if (!selector)
                return;
            answer(*selector);
            // An answer that missed must not leave the test waiting.
            if (selector->isVisible()) {
                ADD_FAILURE() << "the chooser is still open";
                selector->reject();
            }
        });
        TemplateSelector::run(&m_window, [&opened](const QString& file) { opened << file; });
        return opened;
    }
    static QListWidget& list(TemplateSelector& selector) {
        return *selector.findChild<QListWidget*>("projectList");
    }
    static QPushButton* button(TemplateSelector& selector, QDialogButtonBox::StandardButton which) {
        return selector.findChild<QDialogButtonBox*>()->button(which);
    }

    testing_support::TemporaryDirectory m_examples;
    QWidget m_window;
};

TEST_F(TemplateSelectorTest, WithoutAnExamplesDirectoryThereIsNothingToOffer) {
    EXPECT_TRUE(TemplateSelector::isEmpty());
    const TemplateSelector selector;
    EXPECT_FALSE(selector.findChild<QTabWidget*>()->isTabEnabled(0));
    EXPECT_TRUE(selector.selectedFile().isEmpty());
    // The timer tells the two outcomes apart: had run opened a dialog, it would fire inside that
    // dialog's loop and see a modal widget. As run opens none, it fires later, in the wait below.
    bool shown = false;
    QTimer::singleShot(0, [&shown] { shown = QApplication::activeModalWidget() != nullptr; });
    TemplateSelector::run(&m_window, [](const QString&) { ADD_FAILURE() << "nothing to open"; });
    // Lets the pending timer run while `shown`, which it holds by reference, still exists; without
    // it the check would pass untested.
    QTest::qWait(10);
    EXPECT_FALSE(shown);
}

TEST_F(TemplateSelectorTest, OffersOnlyTheProjectsThatExistTheFirstSelected) {
    install({"pong.trvx"});
    EXPECT_FALSE(TemplateSelector::isEmpty());
    TemplateSelector selector;
    ASSERT_EQ(list(selector).count(), 1);
    EXPECT_EQ(list(selector).item(0)->text(), "PONG game");
    EXPECT_EQ(list(selector).item(0)->toolTip(), "The classic PONG game implemented in Velorin");
    // Nothing has been clicked, so the path comes from the selection the chooser makes by itself.
    EXPECT_EQ(selector.selectedFile(), path("pong.trvx"));
}

TEST_F(TemplateSelectorTest, DontShowIsWrittenAtOnceAlsoWhenCancelled) {
    install({"blinky.trvx"});
    const QStringList opened = runAnswering([](TemplateSelector& selector) {
        // A check box reacts only over its indicator and label. The default click point is the
        // widget's centre, which can miss both when the layout stretches the box, so the click
        // goes near the left edge.
        QTest::mouseClick(selector.findChild<QCheckBox*>("dontShow"), Qt::LeftButton, Qt::NoModifier,
                          QPoint(5, 5));
        QTest::mouseClick(button(selector, QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    EXPECT_TRUE(opened.isEmpty());
    // The default is true, so reading false proves that the key was written; a missing key would
    // fail here.
    EXPECT_FALSE(QSettings().value("General/showTemplateSelector", true).toBool());
    const TemplateSelector again;
    EXPECT_TRUE(again.findChild<QCheckBox*>("dontShow")->isChecked());
}

TEST_F(TemplateSelectorTest, OkOpensTheSelectedProjectADoubleClickTheClickedOne) {
    install({"blinky.trvx", "pong.trvx", "LumbrelVesk.trvx"});
    EXPECT_EQ(runAnswering([](TemplateSelector& selector) {
                  zeb_qt_testing::saveScreenshot(selector, "demo_chooser");
                  QTest::mouseClick(button(selector, QDialogButtonBox::Ok), Qt::LeftButton);
              }),
              QStringList{path("blinky.trvx")});
    EXPECT_EQ(runAnswering([](TemplateSelector& selector) {
                  QListWidget& projects = list(selector);
                  // Item rectangles are reliable only once the window is exposed and its list laid
                  // out.
                  EXPECT_TRUE(QTest::qWaitForWindowExposed(&selector));
                  QTest::qWait(50);
                  // Index 2 is the third entry, LumbrelVesk. The rectangle is in viewport
                  // coordinates, so the clicks go to the viewport and not to the list itself.
                  const QRect third = projects.visualItemRect(projects.item(2));
                  // A view takes a double click on the item its press chose.
                  QTest::mouseClick(projects.viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
                  QTest::mouseDClick(projects.viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
              }),
              QStringList{path("LumbrelVesk.trvx")});
}

} // namespace
