/*
 * Checks how a manager reads its language list, picks and stores the current language and installs
 * its catalogues, and that a menu follows it. The fixture gives each test a manager of its own and
 * a directory for the files it writes. The choice passes through QSettings under the key
 * "language", so tests set that value before load() to fix the starting language and read it back
 * afterwards. Codes such as zz and xx are made up and match no catalogue of Qt's own. The menu
 * test works on the shared singleton instead, since Menu takes its actions from there.
 */
#include "zeb/qt/translation/Manager.h"

#include "testing/TemporaryDirectory.h"
#include "zeb/qt/translation/Menu.h"
#include "zeb_qt_testing/Application.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

using zeb::qt::translation::Manager;

namespace {

class ManagerTest : public zeb_qt_testing::SettingsTest {
protected:
    QFileInfo languageList(const std::string& languages) {
        return QFileInfo(QString::fromStdString(
            m_directory.file("translations.xml", "<translations>" + languages + "</translations>").string()));
    }

    QStringList actionTexts() const {
        QStringList texts;
        for (const QAction* action : m_manager.languageActions())
            texts << action->text();
        return texts;
    }

    static QString storedLanguage() { return QSettings().value(QStringLiteral("language")).toString(); }

    testing_support::TemporaryDirectory m_directory;
    // Not the singleton, so each test starts without languages. Its translators are its children,
    // and a QTranslator removes itself from the application when destroyed, so no test leaves a
    // language of this manager installed for the next.
    Manager m_manager;
};

} // namespace

TEST_F(ManagerTest, ReadsTheLanguagesAndChoosesTheFirstUnlessTheSystemsIsListed) {
    // Neither code is the system's, so the first entry is chosen. The element named other is
    // skipped, and Why serves as action text for want of an actionName.
    ASSERT_TRUE(m_manager.load(languageList(R"(<language fullName="Zed" shortName="zz" actionName="Zeta"/>)"
                                            R"(<other/>)"
                                            R"(<language fullName="Why" shortName="yy"/>)")));
    EXPECT_EQ(m_manager.shortNames(), (QStringList{"zz", "yy"}));
    EXPECT_EQ(m_manager.fullNames(), (QStringList{"Zed", "Why"}));
    EXPECT_EQ(actionTexts(), (QStringList{"Zeta", "Why"}));
    EXPECT_EQ(m_manager.currentLanguageString(), "zz");
    EXPECT_EQ(storedLanguage(), "zz");
    EXPECT_TRUE(m_manager.languageActions().front()->isChecked());
}

TEST_F(ManagerTest, AStoredLanguageNoLongerListedGivesWayToTheSystemLanguage) {
    const QString system = QLocale::system().name().split(u'_').first();
    // This code is not in the list, so the choice falls to the system language, although zz stands
    // first. For a locale en_GB that is en.
    QSettings().setValue(QStringLiteral("language"), QStringLiteral("gone"));
    ASSERT_TRUE(
        m_manager.load(languageList(R"(<language fullName="Zed" shortName="zz"/><language shortName=")" +
                                    system.toStdString() + R"("/>)")));
    EXPECT_EQ(m_manager.currentLanguageString(), system);
    EXPECT_EQ(storedLanguage(), system);
}

TEST_F(ManagerTest, AStoredLanguageStaysChosen) {
    // Second in the list, so a fall back to the first entry would show.
    QSettings().setValue(QStringLiteral("language"), QStringLiteral("yy"));
    ASSERT_TRUE(m_manager.load(languageList(R"(<language shortName="zz"/><language shortName="yy"/>)")));
    EXPECT_EQ(m_manager.currentLanguageString(), "yy");
}

TEST_F(ManagerTest, AnEmptyListChoosesNothing) {
    QSettings().setValue(QStringLiteral("language"), QStringLiteral("de"));
    QSignalSpy changed(&m_manager, &Manager::languageChanged);
    // An empty list is still a valid one: load() succeeds, but it chooses nothing and leaves the
    // stored de alone.
    EXPECT_TRUE(m_manager.load(languageList("")));
    EXPECT_EQ(m_manager.currentLanguageString(), "");
    EXPECT_EQ(storedLanguage(), "de");
    m_manager.setLanguage(QStringLiteral("de"));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ManagerTest, RefusesFilesThatAreNoLanguageList) {
    EXPECT_FALSE(
        m_manager.load(QFileInfo(QString::fromStdString((m_directory.path() / "missing.xml").string()))));
    // The language inside does not help, as the root must be named translations. Neither failure
    // leaves a language listed or a setting stored.
    EXPECT_FALSE(m_manager.load(QFileInfo(QString::fromStdString(
        m_directory.file("other.xml", R"(<languages><language shortName="de"/></languages>)").string()))));
    EXPECT_TRUE(m_manager.shortNames().isEmpty());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("language")));
}

TEST_F(ManagerTest, EntriesSwitchOnlyToAnotherLanguageAndEqualTextsToTheFirst) {
    // Starts on the third entry, so that both entries named Same differ from the current one.
    QSettings().setValue(QStringLiteral("language"), QStringLiteral("c"));
    ASSERT_TRUE(m_manager.load(languageList(R"(<language shortName="a" actionName="Same"/>)"
                                            R"(<language shortName="b" actionName="Same"/>)"
                                            R"(<language shortName="c" actionName="Other"/>)")));
    QSignalSpy changed(&m_manager, &Manager::languageChanged);
    QMenu menu;
    menu.addActions(m_manager.languageActions());
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QAction* current = m_manager.languageActions()[2];
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(current).center());
    EXPECT_EQ(changed.count(), 0);

    // The click closed the menu, so it has to be opened again and be on screen before the next
    // one.
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QAction* second = m_manager.languageActions()[1];
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(second).center());
    EXPECT_EQ(changed.count(), 1);
    // The language is looked up by the action's text, and the first entry with the text Same is a,
    // although the action of b was clicked.
    EXPECT_EQ(m_manager.currentLanguageString(), "a");
    EXPECT_EQ(storedLanguage(), "a");
    EXPECT_TRUE(m_manager.languageActions()[0]->isChecked());
    EXPECT_FALSE(current->isChecked());

    m_manager.setLanguage(QStringLiteral("unlisted"));
    // An unlisted name means the first language, and a is already current, so no signal is sent.
    // From c the same call does switch back to a.
    EXPECT_EQ(changed.count(), 1);
    m_manager.setLanguage(QStringLiteral("c"));
    EXPECT_EQ(changed.count(), 2);
    m_manager.setLanguage(QStringLiteral("unlisted"));
    EXPECT_EQ(m_manager.currentLanguageString(), "a");
}

TEST_F(ManagerTest, InstallsTheCurrentLanguagesCataloguesFromEverySearchPath) {
    // One German catalogue serves under two names: tool_de.qm lies in a search path, late_xx.qm
    // outside of it, so load() does not find the latter.
    const std::filesystem::path built = testing_support::stagedDataDir() / "translations" / "zeb_qt_de.qm";
    const std::filesystem::path catalogues = m_directory.path() / "catalogues";
    std::filesystem::create_directories(catalogues);
    std::filesystem::copy_file(built, catalogues / "tool_de.qm");
    std::filesystem::copy_file(built, m_directory.path() / "late_xx.qm");
    QString windowsStyle = QString::fromStdString(catalogues.string());
    windowsStyle.replace(u'/', u'\\');
    m_manager.addTranslatorSearchPath(windowsStyle);
    // The same directory in its other spelling; once normalised it equals the first and is not
    // added twice.
    m_manager.addTranslatorSearchPath(QString::fromStdString(catalogues.string()) + "/");

    QSettings().setValue(QStringLiteral("language"), QStringLiteral("xx"));
    ASSERT_TRUE(m_manager.load(languageList(R"(<language shortName="xx"/><language shortName="de"/>)")));
    const auto translated = [] { return QCoreApplication::translate("zeb::qt::log::Window", "Messages Window"); };
    EXPECT_EQ(translated(), "Messages Window");
    m_manager.setLanguage(QStringLiteral("de"));
    EXPECT_EQ(translated(), "Meldungsfenster");

    // A catalogue added later counts from the next switch to its language on.
    m_manager.setLanguage(QStringLiteral("xx"));
    EXPECT_EQ(translated(), "Messages Window");
    m_manager.addTranslator(QStringLiteral("xx"),
                            QString::fromStdString((m_directory.path() / "late_xx.qm").string()));
    // An unlisted language and a file that cannot be loaded are both ignored.
    m_manager.addTranslator(QStringLiteral("unlisted"), QString::fromStdString(built.string()));
    m_manager.addTranslator(QStringLiteral("de"),
                            QString::fromStdString((m_directory.path() / "none.qm").string()));
    EXPECT_EQ(translated(), "Messages Window");
    // Leaving xx and coming back installs the catalogue added above, so xx now shows German texts.
    m_manager.setLanguage(QStringLiteral("de"));
    m_manager.setLanguage(QStringLiteral("xx"));
    EXPECT_EQ(translated(), "Meldungsfenster");
    EXPECT_EQ(QCoreApplication::translate("zeb::qt::FileHistory", "Recent Files"),
              "Zuletzt geöffnete Dateien");
}

TEST_F(ManagerTest, InstallsQtsOwnCatalogueOfTheLanguage) {
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm"))
        GTEST_SKIP() << "Qt's German catalogue qtbase_de.qm is not installed (package qt6-translations-l10n)";
    QSettings().setValue(QStringLiteral("language"), QStringLiteral("xx"));
    ASSERT_TRUE(m_manager.load(languageList(R"(<language shortName="xx"/><language shortName="de"/>)")));
    // A new box for each call takes its text from the translators installed at that moment. The
    // temporary box lives until the end of the expression, and the text is copied out before it
    // goes.
    const auto cancel = [] {
        return QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text();
    };
    EXPECT_EQ(cancel(), "Cancel");
    m_manager.setLanguage(QStringLiteral("de"));
    EXPECT_EQ(cancel(), "Abbrechen");
}

TEST_F(ManagerTest, PrefixesXmlNamesOnlyWithANamespace) {
    EXPECT_EQ(m_manager.prependXmlNamespace(QStringLiteral("key")), "key");
    m_manager.setXmlNamespace(QStringLiteral("tr"));
    EXPECT_EQ(m_manager.xmlNameSpace(), "tr");
    EXPECT_EQ(m_manager.prependXmlNamespace(QStringLiteral("key")), "tr:key");
}

TEST(LanguageMenu, ChoosingAnEntryRetranslatesTheMenu) {
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
    zeb::qt::translation::Menu menu;
    EXPECT_EQ(menu.title(), "&Languages");
    QStringList entries;
    for (const QAction* action : menu.actions())
        entries << action->text();
    EXPECT_EQ(entries, (QStringList{"English", "Deutsch"}));

    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(menu.actions()[1]).center());
    // The click reaches the singleton through the action that the menu shares with it, and its
    // languageChanged() makes the menu set its title again.
    EXPECT_EQ(Manager::singleton().currentLanguageString(), "de");
    EXPECT_EQ(menu.title(), "&Sprachen");
    EXPECT_TRUE(menu.actions()[1]->isChecked());

    // This also puts the language back for later tests, since the singleton outlives this one.
    Manager::singleton().setLanguage(QStringLiteral("en"));
    EXPECT_EQ(menu.title(), "&Languages");
}
