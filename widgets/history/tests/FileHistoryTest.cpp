#include "testing/TemporaryDirectory.h"
#include "zeb/qt/FileHistory2.h"
#include "zeb_qt_testing/Application.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fresh instances, as the application gets at its next start.
class PlainHistory : public zeb::qt::FileHistory {};
class ProjectHistory : public zeb::qt::FileHistory2 {};

class FileHistoryTest : public zeb_qt_testing::SettingsTest {
protected:
    FileHistoryTest() { zeb_qt_testing::useLanguage(QStringLiteral("en")); }

    // An existing file below the temporary directory.
    QString existing(const std::string& relative) {
        return QString::fromStdString(m_directory.file(relative, "x").string());
    }

    static QStringList stored() { return QSettings().value(QStringLiteral("fileHistory")).toStringList(); }

    static QStringList shownEntries(QMenu* menu) {
        menu->popup(QPoint(0, 0));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << action->text();
        return texts;
    }

    testing_support::TemporaryDirectory m_directory;
};

} // namespace

TEST_F(FileHistoryTest, AddingPutsTheFileFirstOnceAndKeepsTen) {
    PlainHistory history;
    EXPECT_TRUE(history.isEmpty());
    EXPECT_FALSE(history.menu()->isEnabled());
    EXPECT_EQ(history.menu()->title(), "Recent Files");

    QStringList files;
    for (int i = 0; i < 11; ++i)
        files << existing("f" + std::to_string(i) + ".vsk");
    for (const QString& file : files)
        history.add(QFileInfo(file));
    EXPECT_TRUE(history.menu()->isEnabled());
    QStringList newestFirst(files.rbegin(), files.rend());
    newestFirst.removeLast();
    EXPECT_EQ(history.history(), newestFirst);

    history.add(QFileInfo(files[5]));
    EXPECT_EQ(history.history().size(), 10);
    EXPECT_EQ(history.history().front(), files[5]);
    EXPECT_EQ(history.history().count(files[5]), 1);
    EXPECT_EQ(QSettings().value(QStringLiteral("loadDirectory")).toString(),
              QString::fromStdString(m_directory.path().string()));
}

TEST_F(FileHistoryTest, StartingDropsMissingAndDoubleEntries) {
    const QString kept = existing("kept.vsk");
    const QString deleted = QString::fromStdString((m_directory.path() / "deleted.vsk").string());
    QSettings().setValue(
        QStringLiteral("fileHistory"),
        QStringList{kept, deleted, kept, QString::fromStdString(m_directory.path().string())});
    {
        PlainHistory history;
        EXPECT_EQ(history.history(), QStringList{kept});
        EXPECT_EQ(stored(), QStringList{kept});
        EXPECT_TRUE(history.menu()->isEnabled());
    }
    std::filesystem::remove(kept.toStdString());
    PlainHistory history;
    EXPECT_TRUE(history.isEmpty());
    EXPECT_FALSE(history.menu()->isEnabled());
    history.add(QFileInfo(existing("new.vsk")));
    EXPECT_TRUE(history.menu()->isEnabled());
}

TEST_F(FileHistoryTest, ThePlainMenuShowsAndDeliversFullPaths) {
    const QString file = existing("a dir/Project & Co.vsk");
    PlainHistory history;
    history.add(QFileInfo(file));
    QSignalSpy triggered(&history, &zeb::qt::FileHistory::triggered);
    // The "&" of the name is no mnemonic: the menu shows the path as it is.
    EXPECT_EQ(shownEntries(history.menu()), QStringList{QString(file).replace("&", "&&")});
    EXPECT_EQ(history.menu()->actions().front()->iconText(), file);
    history.menu()->actions().front()->trigger();
    ASSERT_EQ(triggered.count(), 1);
    EXPECT_EQ(triggered.front().front().toString(), file);
}

TEST_F(FileHistoryTest, TheProjectMenuShowsAnAmpersandAsWrittenAndOpensItsPath) {
    const QString file = existing("R&D/Tom & Jerry.vsk");
    ProjectHistory history;
    history.add(QFileInfo(file));
    QSignalSpy triggered(&history, &zeb::qt::FileHistory::triggered);
    EXPECT_EQ(shownEntries(history.menu()), QStringList{"&1  Tom && Jerry.vsk"});
    history.setRemovePaths(false);
    EXPECT_EQ(shownEntries(history.menu()), QStringList{"&1  " + QString(file).replace("&", "&&")});
    QTest::keyClick(history.menu(), Qt::Key_1);
    ASSERT_EQ(triggered.count(), 1);
    EXPECT_EQ(triggered.front().front().toString(), file);
}

TEST_F(FileHistoryTest, TheProjectMenuNumbersTheFirstTenEntries) {
    QStringList files;
    for (int i = 0; i < 12; ++i)
        files << existing("d" + std::to_string(i % 2) + "/p" + std::to_string(i) + ".vsk");
    QSettings().setValue(QStringLiteral("fileHistory"), files);
    ProjectHistory history;
    EXPECT_EQ(history.menu()->title(), "&Recent Projects");
    QStringList expected;
    for (int i = 0; i < 12; ++i)
        expected << (i < 10 ? QStringLiteral("&%1  p%2.vsk").arg((i + 1) % 10).arg(i)
                            : QStringLiteral("    p%1.vsk").arg(i));
    EXPECT_EQ(shownEntries(history.menu()), expected);

    history.setRemovePaths(false);
    EXPECT_EQ(shownEntries(history.menu()).front(), "&1  " + files.front());
    history.setAddShortcuts(false);
    EXPECT_EQ(shownEntries(history.menu()).back(), files.back());
}

TEST_F(FileHistoryTest, EqualFileNamesStillOpenTheirOwnPaths) {
    const QString first = existing("one/same.vsk");
    const QString second = existing("two/same.vsk");
    ProjectHistory history;
    history.add(QFileInfo(first));
    history.add(QFileInfo(second));
    QSignalSpy triggered(&history, &zeb::qt::FileHistory::triggered);
    EXPECT_EQ(shownEntries(history.menu()), (QStringList{"&1  same.vsk", "&2  same.vsk"}));
    // The mnemonic of the second entry chooses it.
    QTest::keyClick(history.menu(), Qt::Key_2);
    ASSERT_EQ(triggered.count(), 1);
    EXPECT_EQ(triggered.front().front().toString(), first);
    history.menu()->popup(QPoint(0, 0));
    history.menu()->actions().front()->trigger();
    ASSERT_EQ(triggered.count(), 2);
    EXPECT_EQ(triggered.back().front().toString(), second);
}

TEST_F(FileHistoryTest, TitlesFollowTheLanguage) {
    ProjectHistory projects;
    PlainHistory files;
    zeb_qt_testing::useLanguage(QStringLiteral("de"));
    EXPECT_EQ(projects.menu()->title(), "&Zuletzt geöffnete Projekte");
    EXPECT_EQ(files.menu()->title(), "Zuletzt geöffnete Dateien");
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
    EXPECT_EQ(projects.menu()->title(), "&Recent Projects");
}
