#include "tolvane/HelpSystem.h"

#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "testing/TemporaryDirectory.h"
#include "tolvane/Actions.h"
#include "tolvane/HelpWindow.h"
#include "zeb_qt_testing/Application.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

QString stagedHelp() {
    return QString::fromStdString((testing_support::stagedDataDir() / "help").string());
}

QString stagedData() {
    return QString::fromStdString(testing_support::stagedDataDir().string());
}

// The topics of the installed map and their pages, read here on their own.
std::vector<std::pair<QString, QString>> installedTopics() {
    QFile file(stagedHelp() + "/helpcontext.xml");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    EXPECT_TRUE(document.setContent(&file));
    std::vector<std::pair<QString, QString>> topics;
    const QDomNodeList elements = document.elementsByTagName("topic");
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement topic = elements.at(i).toElement();
        for (QDomElement entry = topic.firstChildElement(); !entry.isNull();
             entry = entry.nextSiblingElement()) {
            const QString suffix = entry.tagName() == "sub" ? "/" + entry.attribute("name") : QString();
            topics.emplace_back(topic.attribute("id") + suffix, entry.attribute("page"));
        }
    }
    return topics;
}

// Type ids named by the installation's descriptions.
QStringList descriptionIds(const QString& folder, const QString& attribute) {
    QStringList ids;
    const QRegularExpression idPattern(attribute + "=\"([^\"]*)\"");
    QDirIterator files(stagedData() + "/" + folder, {"*.xml"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QRegularExpressionMatch match = idPattern.match(QString::fromUtf8(file.readAll()));
        if (match.hasMatch())
            ids << match.captured(1);
    }
    return ids;
}

// "<block type>|<variant>" of every block the devices offer.
QStringList deviceVariantTopics() {
    QStringList topics;
    const QRegularExpression unitPattern("<dev:unit dev:type=\"([^\"]*)\" dev:name=\"([^\"]*)\"");
    QDirIterator files(stagedData() + "/devices", {"*.xml"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QRegularExpressionMatchIterator units = unitPattern.globalMatch(QString::fromUtf8(file.readAll()));
        while (units.hasNext()) {
            const QRegularExpressionMatch unit = units.next();
            topics << unit.captured(1) + "|" + unit.captured(2);
        }
    }
    return topics;
}

// Answers the next modal message box and keeps what it said.
struct MessageBoxAnswer {
    QString title;
    QString text;

    MessageBoxAnswer() {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            box->accept();
        });
    }
};

class HelpSystemTest : public zeb_qt_testing::SettingsTest {
protected:
    HelpSystemTest() {
        zeb_qt_testing::useLanguage("en");
        QSettings().setValue("helpdir", stagedHelp());
        tolvane::HelpSystem::init();
    }
    ~HelpSystemTest() override { tolvane::HelpSystem::done(); }

    static tolvane::HelpSystem& help() { return tolvane::HelpSystem::singleton(); }

    QString shownFile() const {
        return help().window() ? help().window()->browser()->source().toLocalFile() : QString();
    }
    QString shownPage() const {
        return help().window() ? help().window()->browser()->source().fileName() : QString();
    }
};

TEST_F(HelpSystemTest, EveryTopicOpensItsPageInEveryLanguage) {
    const auto topics = installedTopics();
    ASSERT_GT(topics.size(), 100u);
    for (const QString language : {"en", "de"}) {
        QSettings().setValue("language", language);
        for (const auto& [topic, page] : topics) {
            SCOPED_TRACE((language + ": " + topic).toStdString());
            QAction* action = help().helpAction(topic);
            ASSERT_TRUE(action->isEnabled());
            action->trigger();
            const QString expected = QDir(stagedHelp()).filePath(language + "/" + page.section('#', 0, 0));
            EXPECT_EQ(shownFile(), expected);
            EXPECT_TRUE(QFileInfo(expected).isFile());
            EXPECT_EQ(help().window()->browser()->source().fragment(), page.section('#', 1));
            EXPECT_FALSE(help().window()->browser()->toPlainText().trimmed().isEmpty());
        }
    }
}

TEST_F(HelpSystemTest, EveryBlockAndDeviceTypeHasHelp) {
    const QStringList blocks = descriptionIds("units", "unit:id");
    const QStringList devices = descriptionIds("devices", "dev:id");
    EXPECT_GT(blocks.size(), 100);
    EXPECT_GT(devices.size(), 20);
    for (const QString& block : blocks)
        EXPECT_TRUE(help().helpAction(block)->isEnabled()) << block.toStdString();
    // A block asks with the variant its device offers.
    const QStringList variants = deviceVariantTopics();
    EXPECT_GT(variants.size(), 50);
    for (const QString& variant : variants)
        EXPECT_TRUE(help().helpAction(variant)->isEnabled()) << variant.toStdString();
    for (const QString& device : devices) {
        EXPECT_TRUE(help().helpAction(device)->isEnabled()) << device.toStdString();
        EXPECT_TRUE(help().helpAction(device + "/dialog")->isEnabled()) << device.toStdString();
    }
}

TEST_F(HelpSystemTest, ATopicWithoutEntryDisablesTheActionAndShowHelpOpensTheContents) {
    EXPECT_FALSE(help().helpAction("no such topic")->isEnabled());
    EXPECT_TRUE(help().helpAction("global_variables")->isEnabled());
    // The variant falls back; a "/" before the "|" keeps the topic whole.
    EXPECT_TRUE(help().helpAction("ZEB GmbH Addition|Somebody's Addition")->isEnabled());
    EXPECT_FALSE(help().helpAction("global_variables/x|y")->isEnabled());

    help().showHelp("no such topic");
    EXPECT_EQ(shownPage(), "index.html");
    help().showHelp("faq_general");
    EXPECT_EQ(shownPage(), "faq_general.html");
    // showHelp looks the topic up exactly.
    help().showHelp("ZEB GmbH Addition|Addition");
    EXPECT_EQ(shownPage(), "index.html");
}

TEST_F(HelpSystemTest, TheContentsActionOpensTheTableOfContents) {
    help().showHelp("global_variables");
    tolvane::Actions::singleton().helpContentsAction.trigger();
    EXPECT_EQ(shownPage(), "index.html");
    EXPECT_TRUE(help().window()->isVisible());
    EXPECT_TRUE(help().window()->browser()->toPlainText().contains("Function blocks"));
}

TEST_F(HelpSystemTest, AMissingPageIsReportedInsteadOfAnEmptyWindow) {
    QSettings().setValue("language", "xx");
    const MessageBoxAnswer answer;
    help().helpAction("faq_general")->trigger();
    EXPECT_EQ(answer.title, "Help file not found");
    EXPECT_EQ(answer.text, "The help file could not be found in the file system: " +
                               QDir::toNativeSeparators(stagedHelp() + "/xx/faq_general.html"));
    EXPECT_EQ(help().window(), nullptr);
}

TEST_F(HelpSystemTest, AMissingContextMapLeavesEveryTopicWithoutHelp) {
    tolvane::HelpSystem::done();
    QSettings().setValue("helpdir", QString::fromStdString(testing_support::binDir().string()));
    tolvane::HelpSystem::init();
    EXPECT_FALSE(tolvane::HelpSystem::singleton().helpAction("faq_general")->isEnabled());
}

// A damaged map, here one nested past the bound, is reported with its file
// and reason; every topic is then without help.
TEST_F(HelpSystemTest, AContextMapThatCannotBeReadIsReported) {
    tolvane::HelpSystem::done();
    const testing_support::TemporaryDirectory directory;
    std::string nested = "<helpcontext>";
    for (int level = 0; level < 300; ++level)
        nested += "<topic id='faq_general'>";
    const auto map = directory.file("helpcontext.xml", nested + "<main value='1' page='faq_general.html'/>");
    QSettings().setValue("helpdir", QString::fromStdString(directory.path().string()));
    const testing_support::CapturedLog log;
    tolvane::HelpSystem::init();
    EXPECT_FALSE(tolvane::HelpSystem::singleton().helpAction("faq_general")->isEnabled());
    ASSERT_EQ(log.complaints().size(), 1u) << ::testing::PrintToString(log.complaints());
    // The parser stops after the 256th topic, the 257th level.
    const std::size_t stop =
        std::string("<helpcontext>").size() + 256 * std::string("<topic id='faq_general'>").size();
    EXPECT_EQ(log.complaints().front(), "Warning: The help context map \"" + map.string() +
                                            "\" cannot be read, so no topic has help: line 1, column " +
                                            std::to_string(stop) +
                                            ": elements nested deeper than 256 levels are not allowed");
}

TEST_F(HelpSystemTest, TheHelpActionFollowsTheLanguage) {
    EXPECT_EQ(help().helpAction("faq_general")->text(), "&Help");
    zeb_qt_testing::useLanguage("de");
    EXPECT_EQ(help().helpAction("faq_general")->text(), "&Hilfe");
    QSettings().setValue("language", "de");
    help().helpAction("global_variables")->trigger();
    EXPECT_TRUE(help().window()->browser()->toPlainText().contains("Globale Variablen"));
    EXPECT_EQ(help().window()->windowTitle(), "Hilfe");
    zeb_qt_testing::useLanguage("en");
}

// A change of language shows the page the window shows, and the contents
// it returns to, in the new language.
TEST_F(HelpSystemTest, TheOpenWindowFollowsTheLanguage) {
    help().showHelp("global_variables");
    help().window()->browser()->setSource(
        QUrl::fromLocalFile(stagedHelp() + "/en/blocks/ZEB_GmbH_Addition.html"));
    zeb_qt_testing::useLanguage("de");
    EXPECT_EQ(shownFile().toStdString(), (stagedHelp() + "/de/blocks/ZEB_GmbH_Addition.html").toStdString());
    EXPECT_TRUE(help().window()->browser()->toPlainText().contains("Eingänge"));
    help().window()->findChild<QToolBar*>()->actions().at(2)->trigger();
    EXPECT_EQ(shownFile().toStdString(), (stagedHelp() + "/de/index.html").toStdString());
    EXPECT_TRUE(help().window()->browser()->toPlainText().contains("Inhalt"));
    zeb_qt_testing::useLanguage("en");
    EXPECT_EQ(shownFile().toStdString(), (stagedHelp() + "/en/index.html").toStdString());
}

TEST_F(HelpSystemTest, ShowsABlockPage) {
    help().helpAction("PXR Discrete PID Controller|PXR Discrete PID Controller")->trigger();
    ASSERT_NE(help().window(), nullptr);
    EXPECT_TRUE(help().window()->browser()->toPlainText().contains("Discrete PID Controller"));
    help().window()->resize(640, 520);
    zeb_qt_testing::saveScreenshot(*help().window(), "help_window_block_page");
}

} // namespace
