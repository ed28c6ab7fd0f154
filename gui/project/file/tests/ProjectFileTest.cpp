// Saving and loading project files in both forms, checked with the system's
// gzip and xmllint, and the files the loader must refuse.

#include "tolvane/project/ProjectFile.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/model/Project.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCAlternative.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/SFCTransition.h"
#include "orvoutil/Log.h"
#include "testing/CapturedLog.h"
#include "testing/ExternalCommand.h"
#include "testing/ProjectFiles.h"
#include "testing/SmallFileSystem.h"
#include "testing/TemporaryDirectory.h"
#include "tolvane/project/Device.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Program.h"
#include "tolvane/project/ProgramControllers.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/settings/Skill.h"
#include "util/XTime.h"
#include "util/XmlString.h"

#include <QFile>
#include <QSignalSpy>
#include <QUndoStack>
#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/statvfs.h>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

namespace {

using tolvane::project::Project;
using tolvane::project::ProjectFile;

// A controller that keeps the layout element it was read from and writes it
// back with the identifiers of the save, so that a load and a save must carry
// the layout part unchanged.
class LayoutKeepingController : public tolvane::project::Program {
public:
    LayoutKeepingController(const std::shared_ptr<orvogen::model::Program>& program,
                            tolvane::project::Project* project)
        : Program(program, project), m_layout(nullptr, &releaseKept) {}

    void on_notify(const orvogen::observer::DataRole&, ObservableType*,
                   const zeb::core::variant::Variant&) override {}

    void read(const xercesc::DOMElement& layout,
              const orvogen::gen::session::SerializationIdSession& session) {
        xercesc::DOMDocument* kept = m_running.getDOMImplementation()->createDocument();
        kept->appendChild(kept->importNode(&layout, true));
        m_layout.reset(kept);
        dropIndentation(*kept->getDocumentElement());
        forEach(*kept->getDocumentElement(), "unit", [&](xercesc::DOMElement& unit) {
            m_blocks.push_back(
                session.getActor(util::XmlString(unit.getAttributeNS(model(), util::XmlString("unit")))));
        });
        forEach(*kept->getDocumentElement(), "edge", [&](xercesc::DOMElement& edge) {
            m_edges.push_back(
                session.getEdge(util::XmlString(edge.getAttributeNS(model(), util::XmlString("edge")))));
        });
    }

    void write(xercesc::DOMElement& parent, orvogen::gen::session::SerializationIdSession& session) const {
        ASSERT_TRUE(m_layout);
        auto* copy = static_cast<xercesc::DOMElement*>(
            parent.getOwnerDocument()->importNode(m_layout->getDocumentElement(), true));
        parent.appendChild(copy);
        copy->setAttributeNS(
            model(), util::XmlString("md:sdfmodel"),
            util::XmlString(session.getSDFModelId(static_cast<const orvogen::sdf::Model*>(program().get()))));
        std::size_t index = 0;
        forEach(*copy, "unit", [&](xercesc::DOMElement& unit) {
            unit.setAttributeNS(model(), util::XmlString("md:unit"),
                                util::XmlString(session.getActorId(m_blocks.at(index++))));
        });
        index = 0;
        forEach(*copy, "edge", [&](xercesc::DOMElement& edge) {
            edge.setAttributeNS(model(), util::XmlString("md:edge"),
                                util::XmlString(session.getEdgeId(m_edges.at(index++))));
        });
    }

    static util::XmlString model() { return util::XmlString(util::vocabularyNamespace("model")); }

private:
    template <class Visit> static void forEach(xercesc::DOMElement& root, const char* name, Visit visit) {
        xercesc::DOMNodeList* found = root.getElementsByTagNameNS(model(), util::XmlString(name));
        for (XMLSize_t i = 0; i < found->getLength(); ++i)
            visit(*static_cast<xercesc::DOMElement*>(found->item(i)));
    }
    // The writer indents anew; the indentation read must not pile up.
    static void dropIndentation(xercesc::DOMNode& node) {
        for (xercesc::DOMNode* child = node.getFirstChild(); child;) {
            xercesc::DOMNode* next = child->getNextSibling();
            if (child->getNodeType() == xercesc::DOMNode::TEXT_NODE)
                node.removeChild(child)->release();
            else
                dropIndentation(*child);
            child = next;
        }
    }
    static void releaseKept(xercesc::DOMDocument* kept) {
        if (kept)
            kept->release();
    }

    util::XmlSerializer m_running;
    std::unique_ptr<xercesc::DOMDocument, void (*)(xercesc::DOMDocument*)> m_layout;
    std::vector<const orvogen::sdf::Actor*> m_blocks;
    std::vector<util::UniqueId<orvogen::SDFedge>> m_edges;
};

class LayoutKeepingControllers : public tolvane::project::ProgramControllers {
public:
    tolvane::project::ProgramPtr
    createSubprogramController(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                               tolvane::project::Project& project) override {
        return std::make_shared<LayoutKeepingController>(subprogram, &project);
    }
    tolvane::project::ProgramPtr readSubprogramController(
        const std::shared_ptr<orvogen::sdf::Model>& subprogram, const xercesc::DOMElement& layout,
        tolvane::project::Project& project,
        const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session) override {
        auto controller = std::make_shared<LayoutKeepingController>(subprogram, &project);
        controller->read(layout, *session);
        return controller;
    }
    tolvane::project::ProgramPtr layOutSubprogramAfresh(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                                        tolvane::project::Project& project) override {
        return createSubprogramController(subprogram, project);
    }
    void connectSubprogramController(tolvane::project::Project&, tolvane::project::Program&) override {}
    void disconnectSubprogramController(tolvane::project::Project&, tolvane::project::Program&) override {}
    void notifyBlocks(tolvane::project::Program&, bool) override {}
    void writeSubprogramLayout(tolvane::project::Program& controller, xercesc::DOMElement& parent,
                               orvogen::gen::session::SerializationIdSession& session, const QByteArray&, int,
                               bool) override {
        dynamic_cast<LayoutKeepingController&>(controller).write(parent, session);
    }
    tolvane::project::ProgramPtr
    createMainProgramController(const std::shared_ptr<orvogen::sfc::Model>& chart,
                                tolvane::project::Project& project) override {
        return std::make_shared<LayoutKeepingController>(chart, &project);
    }
    void writeMainProgramLayout(tolvane::project::Program& controller, xercesc::DOMElement& parent,
                                orvogen::gen::session::SerializationIdSession& session, bool) override {
        xercesc::DOMElement* chart = parent.getOwnerDocument()->createElementNS(
            util::XmlString(util::vocabularyNamespace("model")), util::XmlString("md:sfc"));
        chart->setAttributeNS(util::XmlString(util::vocabularyNamespace("model")),
                              util::XmlString("md:sfcmodel"),
                              util::XmlString(session.getSFCModelId(
                                  static_cast<const orvogen::sfc::Model*>(controller.program().get()))));
        parent.appendChild(chart);
    }
    void setStepActive(tolvane::project::Program&, const std::shared_ptr<orvogen::sfc::SFCSimple>&,
                       bool) override {}
};

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The layout part that the demonstration "Blink" lacks: both subprograms with
// blocks, a net and a text, the second on tab 2 and current.
const char* const blinkLayout =
    "<md:layout><md:sdfs>"
    "<md:sdf md:sdfmodel=\"sdfmodel_on\" md:tab=\"1\" md:showData=\"true\" md:showToolTips=\"false\">"
    "<md:sdfViewLayout md:data=\"00ff10\"/>"
    "<md:units><md:unit md:x=\"12\" md:y=\"-6\" md:width=\"80\" md:height=\"40\" md:unit=\"actor_on_level\" "
    "md:nameDisplay=\"visible\"><md:unitDialogLayout md:objectName=\"dialog_1\"/></md:unit>"
    "<md:unit md:x=\"100\" md:y=\"20\" md:unit=\"actor_on_pin\" md:nameDisplay=\"hidden\"/></md:units>"
    "<md:nets><md:net><md:edge md:edge=\"edge_on_level\"/></md:net><md:net><md:point>"
    "<md:edge md:edge=\"edge_on_one\"/></md:point></md:net></md:nets>"
    "<md:texts><md:text md:x=\"30\" md:y=\"42\" md:text=\"Pin on\"/></md:texts></md:sdf>"
    "<md:sdf md:sdfmodel=\"sdfmodel_off\" md:tab=\"2\" md:active=\"true\" md:showData=\"false\" "
    "md:showToolTips=\"true\"><md:units/><md:nets/><md:texts/></md:sdf>"
    "</md:sdfs><md:sfcs><md:sfc md:sfcmodel=\"sfcmodel_blink\" md:active=\"true\"/></md:sfcs></md:layout>";

class ProjectFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { project_file::loadInstalledTables(testing_support::stagedDataDir()); }

    ProjectFileTest() {
        tolvane::project::Project::setProgramControllers(std::make_shared<LayoutKeepingControllers>());
    }
    ~ProjectFileTest() override { tolvane::project::Project::setProgramControllers(nullptr); }

    static std::string demo(const char* name) {
        return readText(project_file::fixture(name));
    }

    // The demonstration "Blink" with its layout part, as a plain file.
    std::filesystem::path blinkFile(const char* name) const {
        std::string text = demo("Blink.xml");
        const std::size_t end = text.rfind("</md:model>");
        text.insert(end, blinkLayout);
        return m_directory.file(name, text);
    }

    std::filesystem::path path(const char* name) const { return m_directory.path() / name; }

    static QFileInfo info(const std::filesystem::path& file) {
        return QFileInfo(QString::fromStdString(file.string()));
    }

    static testing_support::ProcessResult run(const std::string& program,
                                              const std::vector<std::string>& arguments) {
        return testing_support::runProcess(program, arguments);
    }

    static std::string xpath(const std::filesystem::path& file, const std::string& expression) {
        return QString::fromStdString(run("xmllint", {"--xpath", expression, file.string()}).output)
            .trimmed()
            .toStdString();
    }

    util::XmlSerializer m_running;
    testing_support::TemporaryDirectory m_directory;
};

TEST_F(ProjectFileTest, SavedFormsHoldOneDocumentThatLoadsBackUnchanged) {
    tolvane::project::Project loaded;
    ProjectFile::Tabs tabs;
    int activeTab = 7;
    ASSERT_TRUE(ProjectFile::createExistingProject(loaded, info(blinkFile("blink.orvo")), &tabs, &activeTab));
    EXPECT_EQ(tabs.size(), 2);
    EXPECT_EQ(activeTab, 2);
    EXPECT_FALSE(loaded.isModified());
    EXPECT_EQ(loaded.sdfModels().size(), 2);

    const auto plain = path("saved.orvo");
    const auto packed = path("saved.trvx");
    ASSERT_TRUE(ProjectFile::saveAs(loaded, info(plain)));
    ASSERT_TRUE(ProjectFile::saveAs(loaded, info(packed)));
    EXPECT_EQ(loaded.displayName(), "saved.trvx");

    const std::string text = readText(plain);
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF<?xml", 0), 0u);
    EXPECT_EQ(run("gzip", {"-t", packed.string()}).exitCode, 0);
    EXPECT_EQ(run("zcat", {packed.string()}).output, text);
    const std::string schema = (testing_support::stagedDataDir() / "schemas/model.xsd").string();
    const auto checked = run("xmllint", {"--noout", "--schema", schema, plain.string()});
    EXPECT_EQ(checked.exitCode, 0) << checked.errors;
    EXPECT_EQ(xpath(plain, "name(/*/*[last()])"), "md:layout");
    EXPECT_EQ(xpath(plain, "count(/*/*[last()]/*)"), "2");
    EXPECT_EQ(xpath(plain, "name(/*/*[last()]/*[1])"), "md:sdfs");
    EXPECT_EQ(xpath(plain, "name(/*/*[last()]/*[2])"), "md:sfcs");
    EXPECT_NE(text.find("<md:edge md:edge=\"edge_1\"/>"), std::string::npos);

    // Each form read again writes the same document.
    for (const auto& saved : {plain, packed}) {
        tolvane::project::Project again;
        ASSERT_TRUE(ProjectFile::createExistingProject(again, info(saved), nullptr, nullptr)) << saved;
        EXPECT_EQ(ProjectFile::saveToMem(again).toStdString(), text) << saved;
    }
}

TEST_F(ProjectFileTest, FilesOfExternalGzipAndOfAnyNameLoadByContent) {
    const auto plain = blinkFile("blink.orvo");
    const auto external = path("external.sknx");
    ASSERT_EQ(std::system(("gzip -6 -c " + plain.string() + " > " + external.string()).c_str()), 0);
    tolvane::project::Project fromGzip;
    EXPECT_TRUE(ProjectFile::createExistingProject(fromGzip, info(external), nullptr, nullptr));

    // gzip allows a file of several members: the project split over two.
    const auto split = path("split.trvx");
    const std::size_t half = readText(plain).size() / 2;
    ASSERT_EQ(std::system(("(head -c " + std::to_string(half) + " " + plain.string() + " | gzip; tail -c +" +
                           std::to_string(half + 1) + " " + plain.string() + " | gzip) > " + split.string())
                              .c_str()),
              0);
    ASSERT_EQ(run("zcat", {split.string()}).output, readText(plain));
    tolvane::project::Project fromMembers;
    ASSERT_TRUE(ProjectFile::createExistingProject(fromMembers, info(split), nullptr, nullptr));
    EXPECT_EQ(ProjectFile::saveToMem(fromMembers), ProjectFile::saveToMem(fromGzip));

    // A save to an unknown name writes gzip, which must open again.
    const auto unknown = path("blink.xml");
    ASSERT_TRUE(ProjectFile::saveAs(fromGzip, info(unknown)));
    EXPECT_EQ(run("gzip", {"-t", unknown.string()}).exitCode, 0);
    tolvane::project::Project fromUnknown;
    EXPECT_TRUE(ProjectFile::createExistingProject(fromUnknown, info(unknown), nullptr, nullptr));
}

TEST_F(ProjectFileTest, FailedSaveKeepsTheOldFileAndTheModifiedState) {
    tolvane::project::Project project;
    const auto original = blinkFile("blink.orvo");
    ASSERT_TRUE(ProjectFile::createExistingProject(project, info(original), nullptr, nullptr));
    const std::string before = readText(original);
    project.setLayoutModified(true);

    // A directory in the way of the file, and a file in the way of a directory.
    const auto blocker = m_directory.file("blocker", "x");
    std::filesystem::create_directories(path("taken.orvo"));
    for (const auto& target : {blocker / "blink.orvo", path("taken.orvo")}) {
        testing_support::CapturedLog log;
        EXPECT_FALSE(ProjectFile::saveAs(project, info(target))) << target;
        ASSERT_FALSE(log.complaints().empty());
        EXPECT_NE(log.complaints().front().find("Error writing to file \"" + target.string() + "\": "),
                  std::string::npos)
            << log.complaints().front();
    }
    EXPECT_TRUE(project.isModified());
    EXPECT_EQ(project.fileInfo().fileName(), "blink.orvo");
    EXPECT_EQ(readText(original), before);
}

// A save refuses what the loader would refuse, with the loader's reason, and
// leaves the file that was there: here a chart nested deeper than a chart
// may be, made through the chart's items.
TEST_F(ProjectFileTest, ASaveTheLoaderWouldRefuseIsRefusedWithItsReason) {
    tolvane::project::Project project;
    const auto original = blinkFile("blink.orvo");
    ASSERT_TRUE(ProjectFile::createExistingProject(project, info(original), nullptr, nullptr));
    const std::string before = readText(original);
    const auto chart = orvogen::model::Project::sfcModelFromIterator(project.orvogenProject()->getSFCModelsBegin());
    std::shared_ptr<orvogen::sfc::SFCItem> inner;
    for (int level = 0; level <= orvogen::sfc::Model::maximumNesting; ++level) {
        const auto container = std::static_pointer_cast<orvogen::sfc::SFCComplex>(
            orvogen::sfc::SFCAlternative::create(chart.get()));
        for (int branch = 0; branch < 2; ++branch) {
            const auto opening = orvogen::sfc::SFCTransition::create(chart.get());
            container->appendBranch(opening);
            const auto step = orvogen::sfc::SFCSimple::create(chart.get(), util::XTime(10u));
            opening->insertAfter(step);
            if (branch == 1 && inner)
                step->insertAfter(inner);
        }
        inner = container;
    }
    const auto first = chart->getInitialState();
    ASSERT_TRUE(first);
    first->insertAfter(inner);
    const testing_support::CapturedLog log;
    EXPECT_FALSE(ProjectFile::saveAs(project, info(original)));
    ASSERT_EQ(log.complaints().size(), 1u) << ::testing::PrintToString(log.complaints());
    EXPECT_EQ(log.complaints().front().rfind("Error: Error writing to file \"" + original.string() +
                                                 "\": The main program is malformed: alternative construct ",
                                             0),
              0u)
        << log.complaints().front();
    EXPECT_NE(log.complaints().front().find("makes 101 constructs nested in one another, more than the 100 a "
                                            "chart may hold."),
              std::string::npos)
        << log.complaints().front();
    EXPECT_EQ(readText(original), before);
}

// What the log said of a save of the project, and what the file holds after it.
std::string savedOutcome(tolvane::project::Project& project, const std::filesystem::path& file) {
    const testing_support::CapturedLog log;
    const bool saved = ProjectFile::saveAs(project, QFileInfo(QString::fromStdString(file.string())));
    std::string outcome = saved ? "saved" : "refused";
    for (const std::string& complaint : log.complaints())
        if (complaint.find(file.string()) != std::string::npos)
            outcome += "|" + complaint;
    return outcome + "|" + readText(file);
}

// A save that the disk cannot take says why, in both forms, and leaves the
// file that was there.
TEST_F(ProjectFileTest, ASaveOntoAFullDiskSaysSo) {
    tolvane::project::Project project;
    ASSERT_TRUE(ProjectFile::createExistingProject(project, info(blinkFile("blink.orvo")), nullptr, nullptr));
    const std::vector<std::string> names = {"kept.orvo", "kept.trvx"};
    const auto expected = [&](const std::filesystem::path& file, const char* reason) {
        return "refused|Error: Error writing to file \"" + file.string() + "\": " + reason + "|previous";
    };

    // Files may grow to 512 bytes only.
    for (const std::string& name : names) {
        const auto file = m_directory.file(name, "previous");
        std::string outcome;
        testing_support::withFileSizeLimit(512, [&] { outcome = savedOutcome(project, file); });
        EXPECT_EQ(outcome, expected(file, "File too large"));
    }

    // A disk with a page left, where the temporary file begins and then runs out.
    const std::filesystem::path directory = m_directory.path() / "small";
    std::filesystem::create_directory(directory);
    const std::optional<std::string> outcome = testing_support::onSmallFileSystem(directory, [&] {
        std::string outcomes;
        for (const std::string& name : names)
            std::ofstream(directory / name) << "previous";
        struct statvfs space {};
        statvfs(directory.c_str(), &space);
        std::ofstream(directory / "filler", std::ios::binary)
            << std::string(space.f_bavail * space.f_bsize - 1024, 'f');
        for (const std::string& name : names)
            outcomes += savedOutcome(project, directory / name) + "\n";
        return outcomes;
    });
    if (!outcome)
        GTEST_SKIP() << "this system lets no ordinary user mount a small file system";
    EXPECT_EQ(*outcome, expected(directory / names[0], "No space left on device") + "\n" +
                            expected(directory / names[1], "No space left on device") + "\n");
}

struct RefusedFile {
    const char* name;
    std::function<std::string(const std::string& packed)> content;
    const char* message;
};

// 257 MB of zeroes through the system's gzip: a small file that inflates
// past the loader's bound.
std::string gzipBomb() {
    return testing_support::runProcess("sh", {"-c", "head -c 269484032 /dev/zero | gzip -1"}).output;
}

// The text as the system's gzip compresses it.
std::string gzipOf(const std::string& text) {
    const testing_support::TemporaryDirectory directory;
    const auto plain = directory.file("plain", text);
    return testing_support::runProcess("gzip", {"-6", "-c", plain.string()}).output;
}

// A document of another program, which the schema does not know.
const char* const otherProgramsDocument =
    "<?xml version=\"1.0\"?>\n<project xmlns=\"urn:another:program\"><target name=\"all\"/></project>\n";

// Blink with its layout, the first `from` in the layout replaced by `to`.
std::string withLayoutEdited(const std::string& from, const std::string& to) {
    std::string text = readText(project_file::fixture("Blink.xml"));
    std::string layout = blinkLayout;
    layout.replace(layout.find(from), from.size(), to);
    return text.insert(text.rfind("</md:model>"), layout);
}

TEST_F(ProjectFileTest, DamagedFilesAreRefusedWithTheirMessage) {
    const auto packed = path("blink.trvx");
    {
        tolvane::project::Project project;
        ASSERT_TRUE(
            ProjectFile::createExistingProject(project, info(blinkFile("blink.orvo")), nullptr, nullptr));
        ASSERT_TRUE(ProjectFile::saveAs(project, info(packed)));
    }
    const std::string whole = readText(packed);
    const std::vector<RefusedFile> cases = {
        {"truncated.trvx", [](const std::string& text) { return text.substr(0, text.size() / 2); },
         "Error uncompressing file"},
        {"bomb.trvx", [](const std::string&) { return gzipBomb(); }, "larger than 256 MB"},
        {"nolayout.orvo", [](const std::string&) { return demo("Blink.xml"); }, "md:layout"},
        // A repeated layout entry is refused where it stands.
        {"chart-twice.orvo",
         [](const std::string&) {
             return withLayoutEdited("<md:sfc md:sfcmodel=\"sfcmodel_blink\" md:active=\"true\"/>",
                                     "<md:sfc md:sfcmodel=\"sfcmodel_blink\"/><md:sfc md:sfcmodel=\"sfcmodel_blink\"/>");
         },
         "it lays out the main program \"sfcmodel_blink\" twice"},
        {"subprogram-twice.orvo",
         [](const std::string&) { return withLayoutEdited("sdfmodel_off", "sdfmodel_on"); },
         "it lays out the subprogram \"Light on\" twice"},
        {"block-twice.orvo",
         [](const std::string&) { return withLayoutEdited("md:unit=\"actor_on_pin\"", "md:unit=\"actor_on_level\""); },
         "it places the block \"actor_on_level\" twice"},
        {"edge-twice.orvo",
         [](const std::string&) { return withLayoutEdited("edge_on_one", "edge_on_level"); },
         "it draws the edge \"edge_on_level\" twice"},
        // The core's demonstration under its own name: read by content, and
        // refused for want of the editor's layout.
        {"Blink.xml", [](const std::string&) { return demo("Blink.xml"); }, "md:layout"},
        {"notes.trvx", [](const std::string&) { return std::string("Shopping list:\nmilk\n"); },
         "not a project of this program"},
        {"empty.trvx", [](const std::string&) { return std::string(); }, "The file is empty"},
        {"other.trvx", [](const std::string&) { return gzipOf(otherProgramsDocument); },
         "not a project of this program"},
        {"other.orvo", [](const std::string&) { return std::string(otherProgramsDocument); },
         "not a project of this program"},
        // A project the schema refuses: the validator's text names the file.
        {"invalid.trvx",
         [](const std::string&) {
             std::string text = demo("Blink.xml");
             text.insert(text.rfind("</md:model>"), "<md:future/>");
             return gzipOf(text);
         },
         "invalid.trvx\", line "},
        {"newer.orvo",
         [](const std::string&) {
             std::string text = demo("Blink.xml");
             text.insert(text.rfind("</md:model>"), std::string(blinkLayout) + "<md:future/>");
             return text;
         },
         "Error loading file"},
    };
    for (const RefusedFile& refused : cases) {
        const auto file = m_directory.file(refused.name, refused.content(whole));
        testing_support::CapturedLog log;
        tolvane::project::Project project;
        EXPECT_FALSE(ProjectFile::createExistingProject(project, info(file), nullptr, nullptr))
            << refused.name;
        EXPECT_FALSE(project.orvogenProject()) << refused.name;
        std::vector<std::string> errors;
        std::copy_if(log.complaints().begin(), log.complaints().end(), std::back_inserter(errors),
                     [&file](const std::string& line) {
                         return line.find("\"" + file.string() + "\"") != std::string::npos;
                     });
        ASSERT_EQ(errors.size(), 1u) << refused.name << ::testing::PrintToString(log.complaints());
        EXPECT_EQ(errors.front().rfind("Error: ", 0), 0u) << errors.front();
        EXPECT_NE(errors.front().find(refused.message), std::string::npos) << errors.front();
        EXPECT_EQ(errors.front().find("file \"\""), std::string::npos) << errors.front();
    }
}

// A layout entry that names no program is reported; the main program, whose
// entry holds no more than its name and whether it is active, is laid out
// afresh and written at the next save.
TEST_F(ProjectFileTest, AChartEntryThatNamesNoProgramIsReportedAndTheChartLaidOutAfresh) {
    std::string text = readText(blinkFile("blink.orvo"));
    const std::string entry = "md:sfcmodel=\"sfcmodel_blink\"";
    text.replace(text.find(entry), entry.size(), "md:sfcmodel=\"sfcmodel_nowhere\"");
    const testing_support::CapturedLog log;
    tolvane::project::Project loaded;
    ASSERT_TRUE(ProjectFile::createExistingProject(loaded, info(m_directory.file("renamed.orvo", text)), nullptr,
                                                   nullptr));
    std::vector<std::string> warnings;
    std::copy_if(log.complaints().begin(), log.complaints().end(), std::back_inserter(warnings),
                 [](const std::string& line) { return line.rfind("Warning: The layout ", 0) == 0; });
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "Warning: The layout names the main program \"sfcmodel_nowhere\", which the file does not hold: "
                  "that entry is left out.",
                  "Warning: The layout holds no entry for the main program: it is laid out afresh."}));
    ASSERT_TRUE(loaded.sfcModel());
    const auto resaved = path("resaved.orvo");
    ASSERT_TRUE(ProjectFile::saveAs(loaded, info(resaved)));
    EXPECT_EQ(xpath(resaved, "count(//*[local-name()='layout']/*[local-name()='sfcs']/*)"), "1");
}

// A plain project is told by its content, as a gzip one is, whatever its
// name; so is a gzip one. Each is written back in the form it was read in.
TEST_F(ProjectFileTest, ProjectsOfAnyNameLoadByTheirContent) {
    const std::string plain = readText(blinkFile("blink.orvo"));
    const std::string packed = gzipOf(plain);
    for (const char* name :
         {"p.ORVO", "p.Orvo", "q.TRVX", "p.xml", "project", "p.orvo.", "p.orvo ", "p.trvx"}) {
        for (const auto& [form, content] : {std::pair{"plain", plain}, {"gzip", packed}}) {
            SCOPED_TRACE(std::string(form) + " \"" + name + "\"");
            const auto file = m_directory.file(std::string(form) + "/" + name, content);
            const testing_support::CapturedLog log;
            tolvane::project::Project loaded;
            ProjectFile::Tabs tabs;
            int activeTab = -1;
            ASSERT_TRUE(ProjectFile::createExistingProject(loaded, info(file), &tabs, &activeTab))
                << ::testing::PrintToString(log.complaints());
            for (const std::string& complaint : log.complaints())
                EXPECT_EQ(complaint.find(file.string()), std::string::npos) << complaint;
            EXPECT_EQ(loaded.sdfModels().size(), 2);
            EXPECT_EQ(activeTab, 2);
            EXPECT_EQ(loaded.displayName().toStdString(), name);
            // Saved again in the form it was read in.
            ASSERT_TRUE(ProjectFile::save(loaded));
            EXPECT_EQ(run("gzip", {"-t", file.string()}).exitCode == 0, std::string(form) == "gzip");
        }
    }
}

// What cannot be opened is refused with the system's reason; a name that is
// not valid UTF-8, the encoding of file names here, is no missing file.
TEST_F(ProjectFileTest, AFileThatCannotBeOpenedIsRefusedWithTheReason) {
    std::filesystem::create_directories(path("folder.trvx"));
    const std::string latin1Name = "caf\xe9.trvx";
    std::ofstream(m_directory.path() / latin1Name, std::ios::binary) << readText(blinkFile("blink.orvo"));
    // The name as the program is given it by the command line or a typed name.
    const QFileInfo latin1(
        QFile::decodeName(QByteArray::fromStdString((m_directory.path() / latin1Name).string())));
    ASSERT_FALSE(latin1.exists());
    const struct {
        QFileInfo file;
        const char* reason;
    } cases[] = {
        {info(path("missing")), "No such file or directory"},
        {info(path("missing.trvx")), "No such file or directory"},
        {info(path("folder.trvx")), "directory"},
        {latin1, "not valid UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.filePath().toStdString());
        const testing_support::CapturedLog log;
        tolvane::project::Project project;
        EXPECT_FALSE(ProjectFile::createExistingProject(project, c.file, nullptr, nullptr));
        ASSERT_EQ(log.complaints().size(), 1u) << ::testing::PrintToString(log.complaints());
        const std::string& error = log.complaints().front();
        EXPECT_EQ(error.rfind("Error: ", 0), 0u) << error;
        EXPECT_NE(error.find("\"" + c.file.filePath().toStdString() + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_TRUE(ProjectFile::existsUnderAnInvalidName(latin1));
    EXPECT_FALSE(ProjectFile::existsUnderAnInvalidName(info(path("missing.trvx"))));
    EXPECT_FALSE(ProjectFile::existsUnderAnInvalidName(info(blinkFile("blink.orvo"))));
}

std::vector<std::string> deviceNames(const tolvane::project::Project& project) {
    std::vector<std::string> names;
    for (const tolvane::project::DevicePtr& device : project.devices())
        names.push_back(device->deviceInstance()->instanceName().toStdString());
    return names;
}

// A project opened through the manager has the devices and skill levels it
// was saved with; a file that cannot be read leaves the manager as it was.
TEST_F(ProjectFileTest, OpeningThroughTheManagerKeepsDevicesAndSkillLevels) {
    using tolvane::project::Manager;
    const auto saved = path("plain.trvx");
    std::vector<std::string> devices;
    {
        tolvane::project::Project original;
        ASSERT_TRUE(
            ProjectFile::createExistingProject(original, info(blinkFile("blink.orvo")), nullptr, nullptr));
        original.skill()->setDeviceSkillLevel(5);
        original.skill()->setUnitSkillLevel(10);
        original.skill()->setTypeSystemFeatureSkillLevel(0);
        devices = deviceNames(original);
        ASSERT_GE(devices.size(), 2u);
        ASSERT_TRUE(ProjectFile::saveAs(original, info(saved)));
    }

    Project* active = Manager::singleton().createNewProject();
    QSignalSpy added(&Manager::singleton(), &Manager::projectAdded);
    {
        const testing_support::CapturedLog log;
        EXPECT_EQ(Manager::singleton().createProjectFromFile(info(m_directory.file("bad.orvo", "<x/>"))),
                  nullptr);
    }
    EXPECT_EQ(added.count(), 0);
    EXPECT_EQ(Manager::singleton().activeProject(), active);

    QSignalSpy devicesAdded(&Manager::singleton(), SIGNAL(projectDeviceAdded(tolvane::project::Device*,
                                                                             tolvane::project::Project*)));
    Project* opened = Manager::singleton().createProjectFromFile(info(saved));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(Manager::singleton().activeProject(), opened);
    EXPECT_EQ(deviceNames(*opened), devices);
    ASSERT_NE(opened->skill(), nullptr);
    EXPECT_EQ(opened->skill()->deviceSkillLevel(), 5);
    EXPECT_EQ(opened->skill()->unitSkillLevel(), 10);
    EXPECT_EQ(opened->skill()->typeSystemFeatureSkillLevel(), 0);
    EXPECT_FALSE(opened->isModified());
    Manager::done();
}

// The demonstrations hold a core part only: it passes the schema, and the
// GUI refuses them for lack of a layout part.
TEST_F(ProjectFileTest, DemonstrationsHoldAValidCorePart) {
    const std::string schema = (testing_support::stagedDataDir() / "schemas/model.xsd").string();
    for (const char* name : {"Blink.xml", "PIControl.xml"}) {
        const auto checked = run("xmllint", {"--noout", "--schema", schema,
                                             (project_file::fixture(name)).string()});
        EXPECT_EQ(checked.exitCode, 0) << name << checked.errors;
    }
}

} // namespace
