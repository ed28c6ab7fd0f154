/*
 * Checks how translation items are read into a container from XML files, from a single element and
 * from a ready list of items. In a file, the blocks are translations elements below the root, and
 * each item brings a key and its texts by language. By default reading goes on after a faulty
 * item, while setStopOnError(true) ends the load there and makes it fail. The tests compare the
 * container's keys and texts as well as the exact wording of currentError().
 */
#include "zeb/qt/translation/Loader.h"

#include "testing/TemporaryDirectory.h"
#include "zeb/qt/translation/Container.h"
#include "zeb/qt/translation/Manager.h"
#include "zeb_qt_testing/Application.h"

#include <QDomDocument>
#include <gtest/gtest.h>

using zeb::qt::translation::Loader;

namespace {

class LoaderTest : public ::testing::Test {
protected:
    QString file(const std::string& name, const std::string& content) {
        return QString::fromStdString(m_directory.file(name, content).string());
    }

    testing_support::TemporaryDirectory m_directory;
};

// The second block has a namespace prefix and an item element of another name, and both are still
// read. The description element is no block and is passed over.
const char* const blocks = R"(<?xml version="1.0" encoding="UTF-8"?>
<unit>
  <description>ignored</description>
  <translations>
    <item key="Loading [] from []">
      <translation lang="de">Lade [] von []</translation>
      <translation lang="fr">Charge [] de []</translation>
    </item>
    <item key="Stop"><translation lang="de">Halt</translation></item>
  </translations>
  <ns:translations xmlns:ns="urn:x">
    <anything key="Run"><translation lang="de">Start <b>jetzt</b></translation></anything>
  </ns:translations>
</unit>
)";

} // namespace

TEST_F(LoaderTest, ReadsEveryBlockBelowTheRoot) {
    Loader loader;
    const QString path = file("a.xml", blocks);
    ASSERT_TRUE(loader.load(path));
    const auto container = loader.container();
    // In key order, not in file order, where Stop comes before Run.
    EXPECT_EQ(container->keys(), (QStringList{"Loading [] from []", "Run", "Stop"}));
    EXPECT_EQ(container->item(QStringLiteral("Loading [] from []")).languages(), (QStringList{"de", "fr"}));
    // Markup inside a text is dropped, the characters in it are kept.
    EXPECT_EQ(container->tr(QStringLiteral("Run"), QStringLiteral("de"), false), "Start jetzt");
    // Even a load without fault leaves the path and a colon here, so success has to be taken from
    // the return value.
    EXPECT_EQ(loader.currentError(), path + ": ");
}

namespace {

struct FaultCase {
    const char* name;
    std::string items;
    QString error;
    QStringList keptKeys;
};

class LoaderFault : public LoaderTest, public ::testing::WithParamInterface<FaultCase> {};

// The good item Last follows the given ones, so its presence shows whether reading went on after
// the fault.
std::string translationsFile(const std::string& items) {
    return "<root><translations>" + items +
           "<item key=\"Last\"><translation lang=\"de\">Letzt</translation></item>" +
           "</translations></root>";
}

} // namespace

TEST_P(LoaderFault, NamesTheFaultAndKeepsTheRest) {
    const FaultCase& c = GetParam();
    const QString path = file("faulty.xml", translationsFile(c.items));
    Loader reading;
    // By default every good item is read and the last fault kept.
    EXPECT_TRUE(reading.load(path));
    EXPECT_EQ(reading.currentError(), path + ": " + c.error);
    // keys() comes sorted, with capitals before small letters: Last stands before k.
    QStringList kept = c.keptKeys + QStringList{"Last"};
    kept.sort();
    EXPECT_EQ(reading.container()->keys(), kept);

    Loader stopping;
    stopping.setStopOnError(true);
    EXPECT_FALSE(stopping.load(path));
    EXPECT_EQ(stopping.currentError(), path + ": " + c.error);
    EXPECT_FALSE(stopping.container()->contains(QStringLiteral("Last")));
}

// An item is read up to its first fault: in NoLang the German text comes first and k is kept,
// while in Comment the fault comes first and nothing of k is left. An XML comment counts as a
// translation without a language. The blank after the opening quote belongs to the expected
// messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderFault,
    ::testing::Values(
        FaultCase{"NoKey",
                  R"(<item><translation lang="de">x</translation></item>)",
                  "translation item element must implement attribute \"key\"",
                  {}},
        FaultCase{"DuplicateKey",
                  R"(<item key="a []"><translation lang="de">A</translation></item>)"
                  R"(<item key="a []"><translation lang="de">B</translation></item>)",
                  "translations already contain key \" a []\"",
                  {"a []"}},
        FaultCase{
            "NoLang",
            R"(<item key="k"><translation lang="de">K</translation><translation>x</translation></item>)",
            "translation element must implement attribute \"lang\"",
            {"k"}},
        FaultCase{"Comment",
                  R"(<item key="k"><!-- a note --><translation lang="de">K</translation></item>)",
                  "translation element must implement attribute \"lang\"",
                  {}},
        FaultCase{
            "TwoForOneLanguage",
            R"(<item key="k"><translation lang="de">K</translation><translation lang="de">L</translation></item>)",
            "translation item contains multiple translations for \" de\"",
            {"k"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Empty texts are not stored, and an item left with none does not take its key. Stopping on errors
// proves it, since a duplicate key would make this load fail.
TEST_F(LoaderTest, AnItemWithoutTextsLeavesItsKeyFree) {
    Loader loader;
    loader.setStopOnError(true);
    EXPECT_TRUE(loader.load(file(
        "empty.xml", translationsFile(R"(<item key="k"><translation lang="de"></translation></item>)"
                                      R"(<item key="k"/>)"
                                      R"(<item key="k"><translation lang="de">K</translation></item>)"))));
    EXPECT_EQ(loader.container()->tr(QStringLiteral("k"), QStringLiteral("de"), false), "K");
}

TEST_F(LoaderTest, ASecondLoadAddsToTheSameContainer) {
    Loader loader;
    loader.setStopOnError(true);
    // Fetched before the first load, yet it shows what both loads add, since the loader keeps
    // filling this one container.
    const auto container = loader.container();
    ASSERT_TRUE(loader.load(file("first.xml", blocks)));
    ASSERT_TRUE(loader.load(file("second.xml", translationsFile(""))));
    EXPECT_TRUE(container->contains(QStringLiteral("Last")));
    EXPECT_TRUE(container->contains(QStringLiteral("Stop")));

    const QString again = file("again.xml", blocks);
    // The keys are already taken by first.xml, so the very first item ends the load.
    EXPECT_FALSE(loader.load(again));
    EXPECT_EQ(loader.currentError(), again + ": translations already contain key \" Loading [] from []\"");
    // Copies share the container.
    Loader copy = loader;
    EXPECT_EQ(copy.container(), container);
}

TEST_F(LoaderTest, FilesWithoutBlocksFailWithoutMessage) {
    Loader loader;
    EXPECT_FALSE(loader.load(QString()));
    EXPECT_FALSE(loader.load(QString::fromStdString((m_directory.path() / "missing.xml").string())));
    // Nothing could be read, so the message does not even hold a path.
    EXPECT_EQ(loader.currentError(), "");
    const QString rootIsBlock =
        file("root.xml",
             R"(<translations><item key="k"><translation lang="de">K</translation></item></translations>)");
    // Blocks are looked for below the root; a root that is itself a block is not read.
    EXPECT_FALSE(loader.load(rootIsBlock));
    EXPECT_EQ(loader.currentError(), rootIsBlock + ": ");
    EXPECT_FALSE(loader.load(file("broken.xml", "<root><translations>")));
    // The length is given because the text starts with a zero byte, which would otherwise end it.
    EXPECT_FALSE(loader.load(file("binary.xml", std::string("\0\xff\xfe<", 4))));
    EXPECT_TRUE(loader.container()->keys().isEmpty());
}

TEST_F(LoaderTest, ReadsAnElementAsOneBlock) {
    QDomDocument document;
    ASSERT_TRUE(document.setContent(
        QStringLiteral(R"(<any><item key="x"><translation lang="en">X</translation></item></any>)")));
    // A passed element is itself the block, so its name does not matter.
    QDomElement block = document.documentElement();
    Loader loader;
    EXPECT_TRUE(loader.load(block));
    EXPECT_EQ(loader.container()->tr(QStringLiteral("x"), QStringLiteral("en"), false), "X");
}

TEST_F(LoaderTest, ReadsItemsFoundElsewhereAsItReadsAnElement) {
    using Found = std::vector<Loader::FoundItem>;
    // Holds an empty text, an item without a key and a translation without a language, in that
    // order, with good entries between them.
    const Found block{
        {QStringLiteral("a"),
         {{QStringLiteral("de"), QStringLiteral("A")}, {QStringLiteral("fr"), QString()}}},
        {QString(), {{QStringLiteral("de"), QStringLiteral("Lost")}}},
        {QStringLiteral("b"),
         {{QStringLiteral("de"), QStringLiteral("B")}, {}, {QStringLiteral("fr"), QStringLiteral("Lost")}}},
        {QStringLiteral("c"), {{QStringLiteral("de"), QStringLiteral("C")}}}};
    Loader reading;
    EXPECT_TRUE(reading.load(block));
    // Two faults occur and the later one, in b, is kept. No path stands in front, as no file was
    // read.
    EXPECT_EQ(reading.currentError(), "translation element must implement attribute \"lang\"");
    const auto container = reading.container();
    EXPECT_EQ(container->keys(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(container->item(QStringLiteral("a")).languages(), QStringList{"de"});
    // Reading of b ended at the translation without a language, so its French text is lost, but c
    // is still read.
    EXPECT_EQ(container->item(QStringLiteral("b")).languages(), QStringList{"de"});
    EXPECT_EQ(container->tr(QStringLiteral("c"), QStringLiteral("de"), false), "C");

    Loader stopping;
    stopping.setStopOnError(true);
    EXPECT_FALSE(stopping.load(block));
    EXPECT_EQ(stopping.currentError(), "translation item element must implement attribute \"key\"");
    EXPECT_EQ(stopping.container()->keys(), QStringList{"a"});
}

TEST_F(LoaderTest, ReadsNamesWithTheManagersNamespacePrefix) {
    auto& manager = zeb::qt::translation::Manager::singleton();
    manager.setXmlNamespace(QStringLiteral("tr"));
    Loader loader;
    const bool loaded = loader.load(file(
        "prefixed.xml",
        R"(<r xmlns:tr="urn:t"><tr:translations><tr:item tr:key="k"><tr:translation tr:lang="de">K</tr:translation></tr:item></tr:translations></r>)"));
    // Taken back before the checks, because the manager is shared with the other tests, which read
    // names without a prefix.
    manager.setXmlNamespace(QString());
    EXPECT_TRUE(loaded);
    EXPECT_EQ(loader.container()->tr(QStringLiteral("k"), QStringLiteral("de"), false), "K");
}
