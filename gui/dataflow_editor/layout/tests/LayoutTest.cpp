// A subprogram's layout saved in both file forms and read back, checked with
// xmllint against the installed schemas, and the damaged layouts the loader
// refuses.

#include "../../commands/tests/CommandsFixture.h"
#include "orvogen/XMLGenerator.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "testing/ExternalCommand.h"
#include "testing/TemporaryDirectory.h"
#include "tolvane/project/ProjectFile.h"
#include "tolvane/sdf/model/SubprogramLayout.h"
#include "tolvane/sdf/model/TextItem.h"
#include "util/XmlVocabulary.h"

#include <QDomDocument>
#include <QFile>
#include <fstream>
#include <functional>
#include <sstream>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMImplementation.hpp>

namespace {

using namespace dataflow_testing;
using namespace tolvane::sdf::model;
using tolvane::project::ProjectFile;

// Binary mode keeps the line ends as they were written, so a test can change one place in the text
// and leave the rest of the file as saved. A file that cannot be opened gives an empty string.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

QFileInfo fileInfo(const std::filesystem::path& file) {
    return QFileInfo(QString::fromStdString(file.string()));
}

// Where the element of the layout that holds `anchor` begins, and its length
// up to and including `end`.
std::pair<std::size_t, std::size_t> layoutElement(const std::string& text, const std::string& anchor,
                                                  const std::string& end) {
    // The core part has elements of the same names, so the search begins at the layout part.
    const std::size_t layout = text.find("<md:layout>");
    const std::size_t at = text.find(anchor, layout);
    // The anchor is an attribute. The search goes back to the space before it and from there to
    // the `<` that opens its element. With that at 100 and `end` "/>" found at 180, the length is
    // 180 + 2 - 100 = 82. Both strings must occur in the text, as the results are not checked
    // here.
    const std::size_t start = text.rfind('<', text.rfind(" ", at));
    return {start, text.find(end, at) + end.size() - start};
}

// Changes only the first occurrence in the whole text, core part included, so `from` has to be
// specific enough to hit the layout. A text that is not found fails the test but is returned
// unchanged, and the test runs on.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// What the layout keeps of a controller, independent of item indexes: the
// blocks by name with place, size, name display and dialog, the nets by
// their ends, the texts and the value display mode.
QStringList describeLayout(const Model& controller) {
    QStringList layout;
    const auto name = [&](const ModelIndex& index) { return controller.data(index, Name).toString(); };
    for (const auto& block : controller.actorItems()) {
        const QPointF position = block->data(Position).toPointF();
        const QSize size = block->data(Size).toSize();
        layout << QStringLiteral("block %1 at (%2, %3) size %4x%5 name %6 dialog \"%7\"")
                      .arg(name(block->index()))
                      .arg(position.x())
                      .arg(position.y())
                      .arg(size.width())
                      .arg(size.height())
                      .arg(block->data(NameVisible).toBool() ? "shown" : "hidden",
                           block->data(DialogObjectName).toString());
    }
    // The invalid index lists items of every kind, so texts are picked by their type and nets by
    // the cast.
    for (const ModelIndex& index : controller.data(ModelIndex(), ItemIndices).value<ModelIndexList>()) {
        const auto item = controller.modelItem(index);
        if (item->type() == TextItemType) {
            const QPointF position = item->data(Position).toPointF();
            layout << QStringLiteral("text \"%1\" at (%2, %3)")
                          .arg(item->data(Text).toString())
                          .arg(position.x())
                          .arg(position.y());
        } else if (const auto* net = dynamic_cast<const NetItem*>(item.get())) {
            // A net with several targets gives one line for each of them, so a lost branch shows
            // up in the comparison.
            for (ConnectorItem* target : net->targetConnectors())
                layout << QStringLiteral("net %1.%2 -> %3.%4")
                              .arg(name(net->source()->block()->index()), name(net->source()->index()),
                                   name(target->block()->index()), name(target->index()));
        }
    }
    layout << QStringLiteral("values %1").arg(controller.valueDisplay());
    // Sorting removes the order of the items, which need not be the same in a controller that was
    // read back.
    layout.sort();
    return layout;
}

// Blocks, nets and texts of every kind the layout holds, in a subprogram
// "Pump" whose controller the project made and which shows values as tool
// tips.
class Layout : public ControllerTest {
protected:
    Layout() {
        // The subprogram has to be in the project before the project can be asked for its
        // controller.
        subprogram = orvogen::sdf::Model::create(m_core.get(), util::XmlString("Pump"));
        project.addSDFModel(subprogram);
        stack().clear();
        controller = std::dynamic_pointer_cast<Model>(project.getModelController(subprogram));
        first = addBlock("ZEB GmbH Absolute Value", QPointF(0, 0));
        second = addBlock("ZEB GmbH Absolute Value", QPointF(120, 0));
        gate = addBlock("ZEB GmbH Conjunction", QPointF(240, 60));
        // The tests look for these values in the saved text: x 12 marks the first block and x 240
        // the gate. The -6 covers a negative coordinate.
        controller->setData(first->index(), QPointF(12, -6), Position);
        // Only the second block gets a size, so the other two cover the stored size of (-1, -1).
        controller->setData(second->index(), QSize(60, 42), Size);
        controller->setData(gate->index(), QStringLiteral("Gate"), Name);
        controller->setData(gate->index(), true, NameVisible);
        gate->setData(QStringLiteral("unitDialog_3"), DialogObjectName);
        controller->addNet(&output(first, "abs"), &input(second, "in"));
        // A cycle runs only with a token on it.
        const auto back = controller->addNet(&output(second, "abs"), &input(first, "in"));
        // The net tells which edge ends at the connector, and the graph needs that edge to put the
        // token on it.
        const auto graph = subprogram->getSDFGraph();
        graph->setDelay(graph->getEdge(back->edgeOf(&input(first, "in"))), 1);
        controller->createTextItem(QPointF(30, 42), QStringLiteral("Pin on"));
        // Holds characters that XML has to escape and one outside ASCII.
        controller->createTextItem(QPointF(-60, 120), QStringLiteral("<&\"> \u00fcber"));
        controller->setShowToolTips(true);
    }

    // saveAs is told nothing but the path, so the ending of `name` is what selects the file form.
    // A failed save is recorded, but the path is returned all the same.
    std::filesystem::path save(const char* name) {
        const std::filesystem::path file = m_directory.path() / name;
        EXPECT_TRUE(ProjectFile::saveAs(project, fileInfo(file)));
        return file;
    }

    // The controller of the subprogram "Pump" of the file, null when the file is refused.
    std::shared_ptr<Model> load(const std::filesystem::path& file, tolvane::project::Project& loaded) const {
        // The project comes from the caller, so that it lives as long as the test uses the
        // controller found in it.
        if (!ProjectFile::createExistingProject(loaded, fileInfo(file), nullptr, nullptr))
            return nullptr;
        // The cast passes over programs whose controller is of another kind, and the name then
        // picks one among the rest.
        for (const auto& program : loaded.sdfModels())
            if (const auto model = std::dynamic_pointer_cast<Model>(program);
                model && model->data(ModelIndex(), Name) == "Pump")
                return model;
        return nullptr;
    }

    static bool valid(const std::filesystem::path& file) {
        return testing_support::xmllintAccepts(testing_support::stagedDataDir() / "schemas/model.xsd", file);
    }

    std::shared_ptr<ActorItem> first;
    std::shared_ptr<ActorItem> second;
    std::shared_ptr<ActorItem> gate;
    testing_support::TemporaryDirectory m_directory;
};

// The description is taken before saving and serves as the expected value for both forms, so the
// two files are also checked against each other. Only the plain one goes through the schema.
TEST_F(Layout, BothFileFormsReadBackTheSameLayout) {
    const QStringList saved = describeLayout(*controller);
    const auto plain = save("layout.orvo");
    const auto packed = save("layout.trvx");
    EXPECT_TRUE(valid(plain));
    for (const auto& file : {plain, packed}) {
        // A new project for each file, so that nothing read from the first can help the second.
        tolvane::project::Project loaded;
        const auto read = load(file, loaded);
        ASSERT_TRUE(read) << file;
        EXPECT_EQ(describeLayout(*read), saved) << file;
    }
}

// Read with Qt's own parser, independent of the writer's.
TEST_F(Layout, TheElementsAndTheirAttributesAsWritten) {
    QFile file(QString::fromStdString(save("layout.orvo").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&file));
    // The name `md:sdfs` occurs twice, directly below the root for the core part and below
    // `md:layout` for the layout, so each is reached by its own path.
    const QDomElement core = document.documentElement().firstChildElement("md:sdfs");
    const QDomElement sdf = document.documentElement()
                                .firstChildElement("md:layout")
                                .firstChildElement("md:sdfs")
                                .firstChildElement();
    // The core part lists another program before "Pump", but the layout has an entry for "Pump"
    // alone. The first layout entry therefore belongs to the second core element.
    EXPECT_EQ(sdf.attribute("md:sdfmodel"),
              core.firstChildElement("md:sdf").nextSiblingElement().attribute("md:id"));
    EXPECT_EQ(sdf.attribute("md:showData"), "false");
    EXPECT_EQ(sdf.attribute("md:showToolTips"), "true");
    // Saved without a tab, both attributes have to be absent, not written as -1 or false.
    EXPECT_FALSE(sdf.hasAttribute("md:tab"));
    EXPECT_FALSE(sdf.hasAttribute("md:active"));
    QStringList children;
    for (QDomElement child = sdf.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children << child.tagName();
    // The comparison is of lists, so the order of the groups is checked along with their names.
    EXPECT_EQ(children, (QStringList{"md:sdfViewLayout", "md:units", "md:nets", "md:texts"}));
    // The default "none" tells a missing attribute from an empty one: the attribute must be there
    // and hold nothing.
    EXPECT_EQ(sdf.firstChildElement("md:sdfViewLayout").attribute("md:data", "none"), "");

    // The core part's ids of the blocks and edges.
    QMap<QString, QString> blockIds;
    QStringList edgeIds;
    // Searches at every depth, so the blocks of all programs in the core part enter the map, under
    // their names.
    const QDomNodeList coreUnits = core.elementsByTagName("md:unit");
    for (int unit = 0; unit < coreUnits.size(); ++unit)
        blockIds.insert(coreUnits.at(unit).toElement().attribute("md:name"),
                        coreUnits.at(unit).toElement().attribute("md:id"));
    const QDomNodeList coreEdges = core.elementsByTagName("md:edge");
    for (int edge = 0; edge < coreEdges.size(); ++edge)
        edgeIds << coreEdges.at(edge).toElement().attribute("md:id");

    const QDomNodeList units = sdf.firstChildElement("md:units").childNodes();
    // The blocks stand in the order the fixture added them: first, second, gate. The indexes below
    // rely on it.
    ASSERT_EQ(units.size(), 3);
    const auto unit = [&](int index, const char* name) {
        return units.at(index).toElement().attribute(name);
    };
    EXPECT_EQ(unit(0, "md:x"), "12");
    EXPECT_EQ(unit(0, "md:y"), "-6");
    EXPECT_EQ(unit(0, "md:width"), "-1");
    EXPECT_EQ(unit(0, "md:height"), "-1");
    EXPECT_EQ(unit(0, "md:unit"), blockIds.value(first->data(Name).toString()));
    EXPECT_EQ(unit(0, "md:nameDisplay"), "hidden");
    // A block without a dialog has no child elements at all.
    EXPECT_FALSE(units.at(0).hasChildNodes());
    EXPECT_EQ(unit(1, "md:width"), "60");
    EXPECT_EQ(unit(1, "md:height"), "42");
    EXPECT_EQ(unit(2, "md:unit"), blockIds.value("Gate"));
    EXPECT_EQ(unit(2, "md:nameDisplay"), "visible");
    EXPECT_EQ(units.at(2).firstChildElement("md:unitDialogLayout").attribute("md:objectName"),
              "unitDialog_3");

    const QDomNodeList nets = sdf.firstChildElement("md:nets").childNodes();
    ASSERT_EQ(nets.size(), 2);
    QStringList drawn;
    for (int net = 0; net < nets.size(); ++net) {
        // Exactly one edge entry is expected in each net, because both nets of the fixture run
        // straight from one connector to another.
        ASSERT_EQ(nets.at(net).childNodes().size(), 1);
        drawn << nets.at(net).firstChildElement("md:edge").attribute("md:edge");
    }
    // The ids must agree one by one and also stand in the order of the core part's edges.
    EXPECT_EQ(drawn, edgeIds);

    // Only the first text is looked at here. The one with the escaped characters is covered by the
    // tests that compare the whole layout after reading.
    const QDomElement text = sdf.firstChildElement("md:texts").firstChildElement("md:text");
    EXPECT_EQ(text.attribute("md:x"), "30");
    EXPECT_EQ(text.attribute("md:y"), "42");
    EXPECT_EQ(text.attribute("md:text"), "Pin on");
}

TEST_F(Layout, AnEmptySubprogramWritesItsEmptyGroups) {
    project.addSDFModel(orvogen::sdf::Model::create(m_core.get(), util::XmlString("Empty")));
    const auto file = save("empty.orvo");
    // Cut off before the search, so that an empty element in the core part cannot satisfy it. The
    // groups of "Pump" are filled, which leaves the new subprogram as the source of the empty
    // ones.
    const std::string text = readFile(file).substr(readFile(file).find("<md:layout>"));
    for (const char* empty : {"<md:units/>", "<md:nets/>", "<md:texts/>"})
        EXPECT_NE(text.find(empty), std::string::npos) << empty;
    EXPECT_TRUE(valid(file));
}

// The two flags written for each mode, and the mode read without them.
TEST_F(Layout, ValueDisplayModesReadBack) {
    struct Mode {
        int mode;
        const char* flags;
    };
    // The numbers are the values of the controller's mode: 1 shows data, 2 shows tool tips and 0
    // shows neither. The flags are matched as one string, so they must also stand side by side in
    // this order.
    for (const Mode& mode : {Mode{0, "md:showData=\"false\" md:showToolTips=\"false\""},
                             Mode{1, "md:showData=\"true\" md:showToolTips=\"false\""},
                             Mode{2, "md:showData=\"false\" md:showToolTips=\"true\""}}) {
        controller->setShowData(mode.mode == Model::ShowData);
        controller->setShowToolTips(mode.mode == Model::ShowToolTips);
        // Repeated because the tool tip call in between may change the mode again. The assertion
        // that follows makes sure the wanted mode was reached before anything is saved.
        controller->setShowData(mode.mode == Model::ShowData);
        ASSERT_EQ(controller->valueDisplay(), mode.mode);
        const auto file = save("modes.orvo");
        EXPECT_NE(readFile(file).find(mode.flags), std::string::npos) << mode.mode;
        tolvane::project::Project loaded;
        const auto read = load(file, loaded);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->valueDisplay(), mode.mode);
    }
    // The loop ends in mode 2, so these are the flags to cut out. The saved file is read first and
    // then written again under the same name.
    const auto bare =
        m_directory.file("bare.orvo", replaced(readFile(save("bare.orvo")),
                                               " md:showData=\"false\" md:showToolTips=\"true\"", ""));
    tolvane::project::Project loaded;
    const auto read = load(bare, loaded);
    ASSERT_TRUE(read);
    // The saved mode was tool tips, so this value can only be the one a new controller starts
    // with: the reader leaves the mode alone when the flag is absent.
    EXPECT_EQ(read->valueDisplay(), Model::ShowData);
}

// Written and read with one session, as the project file does, with a tab.
TEST_F(Layout, TheTabsWindowStateIsCarriedUnchanged) {
    util::XmlSerializer serializer;
    const util::XmlString vocabulary(util::vocabularyNamespace("model"));
    const auto document = project_file::owned(
        serializer.getDOMImplementation()->createDocument(vocabulary, util::XmlString("md:model"), nullptr));
    const auto session = orvogen::gen::session::SerializationIdSession::create();
    orvogen::XMLGenerator writer(document->getDocumentElement(), session);
    // Writing the core part gives the blocks and edges their identifiers in the session, which the
    // layout then asks for. It has to come first.
    m_core->acceptGenerator(writer);
    xercesc::DOMElement* parent = document->createElementNS(vocabulary, util::XmlString("md:sdfs"));
    document->getDocumentElement()->appendChild(parent);

    // The length is given because the first byte is zero, at which a constructor without it would
    // stop. The nine bytes are three binary ones, a space and five letters.
    const QByteArray state("\x00\xff\x10 state", 9);
    layout::write(*controller, *parent, *session, state, 3, true);
    EXPECT_EQ(controller->viewLayout(), state);
    const xercesc::DOMElement* sdf = parent->getFirstElementChild();
    const auto attribute = [sdf](const char* name) {
        return util::XmlString(sdf->getAttribute(util::XmlString(name))).toStdString();
    };
    EXPECT_EQ(attribute("md:tab"), "3");
    EXPECT_EQ(attribute("md:active"), "true");
    // Two digits for each byte: 00, ff and 10, then 20 for the space and 73 74 61 74 65 for
    // "state", 18 digits in all.
    EXPECT_EQ(
        util::XmlString(sdf->getFirstElementChild()->getAttribute(util::XmlString("md:data"))).toStdString(),
        "00ff10207374617465");

    // Reading needs a controller without items, so a second one is made for the same subprogram.
    // The session is the one used for writing, or the identifiers would not resolve.
    const auto again = Model::create(subprogram, project);
    layout::read(*again, *sdf, *session);
    EXPECT_EQ(again->viewLayout(), state);
    EXPECT_EQ(describeLayout(*again), describeLayout(*controller));
}

// A block left out of the layout stays in the subprogram, undrawn; so does
// a size left out, as "none stored".
TEST_F(Layout, OmittedBlocksAndSizesAreNoError) {
    std::string text = readFile(save("whole.orvo"));
    // The gate has a dialog element inside it, so its element ends with a closing tag and not with
    // "/>".
    const auto [gateAt, gateSize] = layoutElement(text, "md:x=\"240\"", "</md:unit>");
    text.erase(gateAt, gateSize);
    // Each call removes one occurrence, the first, which belongs to the first block. The size
    // checked below is therefore the reader's own default.
    text = replaced(replaced(text, " md:width=\"-1\"", ""), " md:height=\"-1\"", "");
    tolvane::project::Project loaded;
    const auto read = load(m_directory.file("omitted.orvo", text), loaded);
    ASSERT_TRUE(read);
    const auto blocks = read->actorItems();
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks.first()->data(Size).toSize(), QSize(-1, -1));
    // Two blocks are drawn, but the graph still has three: leaving one out of the layout does not
    // touch the core part.
    EXPECT_EQ(boost::num_vertices(read->sdfModel()->getSDFGraph()->getGraph()), 3u);
}

struct DanglingEntry {
    const char* name;
    std::function<std::string(const std::string&)> damage;
    // The blocks and nets expected to be drawn after reading, out of the fixture's three and two.
    int blocks;
    int nets;
    // Fragments that must each occur somewhere in the collected warnings, in whatever order or
    // line.
    std::vector<const char*> warnings;
};

int netCount(const Model& controller) {
    int nets = 0;
    for (const ModelIndex& index : controller.data(ModelIndex(), ItemIndices).value<ModelIndexList>())
        nets += dynamic_cast<const NetItem*>(controller.modelItem(index).get()) ? 1 : 0;
    return nets;
}

// An entry that names what the subprogram does not hold is left out with a
// warning that names it; the rest of the layout, and the project, open.
TEST_F(Layout, ADanglingEntryIsLeftOutWithAWarning) {
    const std::string whole = readFile(save("whole.orvo"));
    const std::vector<DanglingEntry> cases = {
        // The block's nets go with it: they have no block to start or end at.
        {"unknown-block.orvo",
         [](const std::string& text) {
             // The first hidden block is the fixture's first one. Both nets run between it and the
             // second block, so two blocks and no net remain, with one warning for the block and
             // one for each edge.
             return replaced(text, "md:nameDisplay=\"hidden\" md:unit=\"",
                             "md:nameDisplay=\"hidden\" md:unit=\"gone_");
         },
         2,
         0,
         {"The layout of subprogram \"Pump\" names the block \"gone_", "which the subprogram does not hold",
          "draws the edge \"", "from or to a block it does not place"}},
        {"unknown-edge.orvo",
         [](const std::string& text) {
             // Only the first net's edge is renamed, so the other one is still drawn between
             // blocks that are all in place.
             return replaced(text, "<md:edge md:edge=\"", "<md:edge md:edge=\"gone_");
         },
         3,
         1,
         {"The layout of subprogram \"Pump\" names the edge \"gone_", "which the subprogram does not hold"}},
    };
    for (const DanglingEntry& dangling : cases) {
        SCOPED_TRACE(dangling.name);
        const auto file = m_directory.file(dangling.name, dangling.damage(whole));
        // Has to exist before the file is loaded, or the warnings would not be captured.
        testing_support::CapturedLog log;
        tolvane::project::Project loaded;
        const auto read = load(file, loaded);
        ASSERT_TRUE(read) << ::testing::PrintToString(log.complaints());
        EXPECT_EQ(read->actorItems().size(), dangling.blocks);
        EXPECT_EQ(netCount(*read), dangling.nets);
        EXPECT_EQ(boost::num_vertices(read->sdfModel()->getSDFGraph()->getGraph()), 3u);
        std::string warnings;
        for (const std::string& line : log.complaints()) {
            // A warning alone must not turn into a refusal of the file.
            EXPECT_EQ(line.find("Error loading file"), std::string::npos) << line;
            if (line.rfind("Warning: The layout of subprogram", 0) == 0)
                warnings += line;
        }
        for (const char* warning : dangling.warnings)
            EXPECT_NE(warnings.find(warning), std::string::npos) << warning << "\n" << warnings;
    }
}

// The layout text with every `from` after the start of the layout part replaced.
std::string replacedInLayout(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
    // again and the loop ends. A `from` that does not occur is not reported here.
    for (std::size_t at = text.find(from, text.find("<md:layout>")); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The warnings of the log about the layout of "Pump" (the fixture's file
// lays out no other program).
std::vector<std::string> layoutWarnings(const testing_support::CapturedLog& log) {
    std::vector<std::string> warnings;
    std::copy_if(log.complaints().begin(), log.complaints().end(), std::back_inserter(warnings),
                 [](const std::string& line) {
                     // The shortened "ump" matches the name "Pump" as well as the identifier
                     // "sdfmodel_pump", since some of these warnings contain only one of the two.
                     // A result of 0 from rfind means that the line begins with the text.
                     return line.rfind("Warning: The layout ", 0) == 0 && line.find("ump") != std::string::npos;
                 });
    return warnings;
}

struct NamelessEntry {
    const char* name;
    std::function<std::string(const std::string&)> damage;
    // True when the entry is still recognized by its blocks, so that the old layout must come back
    // unchanged.
    bool recovered;
    // The complete list in the order logged, compared as a whole, unlike the fragments of
    // DanglingEntry.
    std::vector<std::string> warnings;
};

// An entry that names no program of the file is reported; the program it
// belonged to keeps its layout when the entry's blocks tell it, is laid out
// afresh otherwise, and either way the next save writes a layout for it.
TEST_F(Layout, AnEntryThatNamesNoProgramIsReportedAndItsProgramKeepsALayout) {
    const std::string whole = readFile(save("whole.orvo"));
    const auto renamed = [](const std::string& text) {
        return replacedInLayout(text, "md:sdfmodel=\"sdfmodel_pump\"", "md:sdfmodel=\"nowhere_sdfmodel_pump\"");
    };
    const std::string named = "Warning: The layout names the subprogram \"nowhere_";
    const std::vector<NamelessEntry> cases = {
        {"renamed.orvo", renamed, true,
         {named + "sdfmodel_pump\", which the file does not hold: it places the blocks of subprogram \"Pump\", whose "
                  "layout it is taken for."}},
        {"renamed-and-blocks-unknown.orvo",
         [&renamed](const std::string& text) {
             // With every block renamed as well, nothing in the entry points to "Pump" any more.
             return replacedInLayout(renamed(text), "md:unit=\"actor_", "md:unit=\"gone_");
         },
         false,
         {named + "sdfmodel_pump\", which the file does not hold: that entry is left out.",
          "Warning: The layout holds no entry for subprogram \"Pump\": it is laid out afresh."}},
    };
    for (const NamelessEntry& nameless : cases) {
        SCOPED_TRACE(nameless.name);
        const testing_support::CapturedLog log;
        tolvane::project::Project loaded;
        const auto read = load(m_directory.file(nameless.name, nameless.damage(whole)), loaded);
        ASSERT_TRUE(read) << ::testing::PrintToString(log.complaints());
        EXPECT_EQ(layoutWarnings(log), nameless.warnings);
        if (nameless.recovered) {
            EXPECT_EQ(describeLayout(*read), describeLayout(*controller));
        } else {
            // A fresh layout draws every block and edge of the core part but has other places and
            // no texts, so only the counts can be compared with the fixture.
            EXPECT_EQ(read->actorItems().size(), 3);
            EXPECT_EQ(netCount(*read), 2);
        }
        const auto resaved = m_directory.path() / (std::string("resaved-") + nameless.name);
        // Saves the project that was loaded, not the fixture's, so the file shows what became of
        // the layout after reading.
        ASSERT_TRUE(ProjectFile::saveAs(loaded, fileInfo(resaved)));
        tolvane::project::Project again;
        const auto reread = load(resaved, again);
        ASSERT_TRUE(reread);
        // Compared with the layout as it was read: in the second case the places given afresh must
        // have been stored.
        EXPECT_EQ(describeLayout(*reread), describeLayout(*read));
    }

}

struct DamagedLayout {
    const char* name;
    std::function<std::string(const std::string&)> damage;
    // A fragment of the error line that tells this kind of damage from the others.
    const char* reason;
};

// A layout that is incomplete, malformed or repeats an entry is refused
// whole, with the file and the reason in the log.
TEST_F(Layout, ADamagedLayoutIsRefusedWithItsReason) {
    const std::string whole = readFile(save("whole.orvo"));
    const std::vector<DamagedLayout> cases = {
        {"block-twice.orvo",
         [](const std::string& text) {
             // This block has no dialog, so its element closes itself and "/>" ends it. The copy
             // goes in directly before the original and names the same block.
             const auto [at, size] = layoutElement(text, "md:x=\"12\"", "/>");
             return std::string(text).insert(at, text.substr(at, size));
         },
         "places the block"},
        {"edge-twice.orvo",
         [](const std::string& text) {
             const std::size_t at = text.find("<md:net>");
             // The 9 is the length of "</md:net>", which takes the closing tag into the copy. The
             // ">" in the search text keeps "<md:nets>" from matching.
             const std::string net = text.substr(at, text.find("</md:net>", at) + 9 - at);
             return std::string(text).insert(at, net);
         },
         "draws the edge"},
        // An empty entry before the real one would hide the blocks' places
        // and lose them at the next save.
        {"subprogram-twice.orvo",
         [](const std::string& text) {
             // The space after the name keeps "<md:sdfs>" and "<md:sdfViewLayout" from matching.
             const std::size_t at = text.find("<md:sdf ", text.find("<md:layout>"));
             const std::size_t id = text.find("md:sdfmodel=\"", at);
             // The 13 skips `md:sdfmodel="`, so the next quote found is the closing one, and the 1
             // takes it in. The result is the whole attribute with its value.
             const std::string attribute = text.substr(id, text.find('"', id + 13) + 1 - id);
             return std::string(text).insert(at, "<md:sdf " + attribute +
                                                     "><md:units/><md:nets/><md:texts/></md:sdf>");
         },
         "subprogram \"Pump\" twice"},
        {"no-x.orvo", [](const std::string& text) { return replaced(text, " md:x=\"12\"", ""); },
         "attribute 'x'"},
        {"no-nets.orvo", [](const std::string& text) { return replaced(text, "<md:nets>", "<md:nothing>"); },
         "Error loading file"},
    };
    for (const DamagedLayout& damaged : cases) {
        const auto file = m_directory.file(damaged.name, damaged.damage(whole));
        testing_support::CapturedLog log;
        tolvane::project::Project loaded;
        EXPECT_FALSE(load(file, loaded)) << damaged.name;
        // Nothing of a refused file may stay behind in the project, the intact core part included.
        EXPECT_FALSE(loaded.orvogenProject()) << damaged.name;
        std::vector<std::string> errors;
        // Keeps the lines that name this very file, path included, so other complaints in the log
        // do not count.
        std::copy_if(log.complaints().begin(), log.complaints().end(), std::back_inserter(errors),
                     [&file](const std::string& line) {
                         return line.find("Error loading file \"" + file.string() + "\"") !=
                                std::string::npos;
                     });
        // The refusal is to be logged once, not by each layer it passes through. The test stops
        // here otherwise, as the next line needs an entry.
        ASSERT_EQ(errors.size(), 1u) << damaged.name << ::testing::PrintToString(log.complaints());
        const std::string& error = errors.front();
        EXPECT_NE(error.find(damaged.reason), std::string::npos) << error;
    }
}

} // namespace
