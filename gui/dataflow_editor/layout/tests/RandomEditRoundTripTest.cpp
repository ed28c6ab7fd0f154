// Random edits through the dataflow editor's commands (add, remove, connect,
// copy and paste, move, rename, undo, redo), and at every checkpoint the
// project saved and opened again: the reopened subprogram holds the same
// blocks, places, names and lines as the one saved, or the save was refused
// with its reason and the file saved before stays whole. A block is removed
// as the editor removes it, its nets first in the same step.

#include "../../commands/tests/CommandsFixture.h"
#include "testing/CapturedLog.h"
#include "testing/TemporaryDirectory.h"
#include "tolvane/project/ProjectFile.h"
#include "tolvane/sdf/model/actions/AddActor.h"
#include "tolvane/sdf/model/actions/AddNet.h"
#include "tolvane/sdf/model/actions/Move.h"
#include "tolvane/sdf/model/actions/SetData.h"
#include "tolvane/sdf/schematic/Model.h"

#include <QFileInfo>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

using namespace dataflow_testing;
using namespace tolvane::sdf::model;
using namespace tolvane::sdf::model::actions;
using tolvane::project::ProjectFile;

// What the file keeps of a subprogram's drawing, independent of indexes:
// each block by name with its place and size, and each input a line reaches.
QStringList drawing(const Model& controller) {
    // One line of text per block and per connected input, so two models can be compared as plain
    // lists. A block named B whose input "in" is connected gives a block line and also: line to
    // "B".in.
    QStringList lines;
    const auto name = [&](const ModelIndex& index) { return controller.data(index, Name).toString(); };
    for (const auto& block : controller.actorItems()) {
        const QPointF at = block->data(Position).toPointF();
        lines << QStringLiteral("block \"%1\" at (%2, %3) size %4x%5")
                     .arg(name(block->index()))
                     .arg(at.x())
                     .arg(at.y())
                     .arg(block->data(Size).toSize().width())
                     .arg(block->data(Size).toSize().height());
        // An input without lines adds nothing to the list, so a line lost in saving shows up as a
        // missing entry, and one wrongly made as an extra entry.
        for (const ModelIndex& input : block->data(InputConnectors).value<ModelIndexList>())
            if (!controller.data(input, Lines).value<ModelIndexList>().isEmpty())
                lines << QStringLiteral("line to \"%1\".%2").arg(name(block->index()), name(input));
    }
    // Sorting makes the result independent of the order in which a model lists its blocks. Equal
    // entries are kept, so two blocks alike in name, place and size still count as two.
    lines.sort();
    return lines;
}

// Reads in binary, so the comparison is byte for byte. A file that cannot be opened gives an empty
// string, which the test relies on while no save has succeeded yet.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A subprogram "Pump" whose controller the project made, with blocks of two
// types whose ports take floats and booleans, and the editor's scene over it.
class DataflowRoundTrip : public ControllerTest, public ::testing::WithParamInterface<unsigned int> {
protected:
    // The subprogram joins the project before its controller is asked for, and the scene is built
    // over that controller. Clearing the stack last keeps a random undo from reaching back into
    // this setup.
    DataflowRoundTrip() {
        subprogram = orvogen::sdf::Model::create(m_core.get(), util::XmlString("Pump"));
        project.addSDFModel(subprogram);
        controller = std::dynamic_pointer_cast<Model>(project.getModelController(subprogram));
        scene = tolvane::sdf::schematic::Model::create(controller);
        stack().clear();
    }

    // One random edit; false when the one drawn does not apply here.
    bool randomEdit(std::mt19937& random, std::string& description) {
        // The list is taken before the edit. anyBlock needs it non-empty, since a range from 0 to
        // -1 is not valid for the distribution, so each case that draws a block checks for an
        // empty list first.
        const QList<std::shared_ptr<ActorItem>> blocks = controller->actorItems();
        const auto anyBlock = [&] {
            return blocks[std::uniform_int_distribution<qsizetype>(0, blocks.size() - 1)(random)];
        };
        // Whole multiples of 6 between -240 and 480 on both axes. It is drawn on each call, even
        // for edits that have no use for a place.
        const QPointF somewhere(std::uniform_int_distribution<int>(-40, 80)(random) * 6,
                                std::uniform_int_distribution<int>(-40, 80)(random) * 6);
        // The remainder turns a drawn 8 into case 0 and leaves 1 to 7 as they are, with 7 falling
        // to the default, redo. Each kind of edit has one chance in eight.
        switch (std::uniform_int_distribution<int>(1, 8)(random) % 8) {
        case 0: {
            const char* type = std::uniform_int_distribution<int>(0, 2)(random) == 0
                                   ? "ZEB GmbH Conjunction"
                                   : "ZEB GmbH Absolute Value";
            description = std::string("add ") + type;
            controller->push(new AddActor(controller.get(), addBlock(type, somewhere)));
            return true;
        }
        case 1:
            if (blocks.isEmpty())
                return false;
            description = "remove";
            scene->removeActor(anyBlock()->index());
            return true;
        case 2: {
            if (blocks.isEmpty())
                return false;
            // The two draws are independent, so a block may be connected to itself. Both ports
            // have to exist by name, which rules out pairs whose types lack "abs" or "in".
            const auto from = anyBlock();
            const auto to = anyBlock();
            const bool floats = from->outputIndex("abs").isValid() && to->inputIndex("in").isValid();
            if (!floats)
                return false;
            ConnectorItem& target = input(to, "in");
            // An input that already has a line is left alone, so this edit never gives it a second
            // one. The output is not checked and may feed several inputs.
            if (!target.data(Lines).value<ModelIndexList>().isEmpty())
                return false;
            description = "connect";
            controller->push(new AddNet(controller.get(),
                                        std::static_pointer_cast<ConnectorItem>(output(from, "abs").getPtr()),
                                        std::static_pointer_cast<ConnectorItem>(target.getPtr())));
            return true;
        }
        case 3: {
            if (blocks.isEmpty())
                return false;
            // Two blocks and every net.
            QSet<ModelIndex> nets;
            // Nets are reached from the inputs, through each line to the net it belongs to. The
            // set keeps a net that feeds several inputs from being passed more than once.
            for (const auto& block : blocks)
                for (const ModelIndex& input : block->data(InputConnectors).value<ModelIndexList>())
                    for (const ModelIndex& line : controller->data(input, Lines).value<ModelIndexList>())
                        nets.insert(controller->data(line, LineNet).value<ModelIndex>());
            description = "copy and paste";
            // The same block may be drawn twice, and the nets are not limited to the chosen
            // blocks, so the copy is also handed nets whose ends lie outside the selection.
            controller->copy({anyBlock()->index(), anyBlock()->index()}, nets, {});
            controller->paste();
            return true;
        }
        case 4:
            if (blocks.isEmpty())
                return false;
            description = "move";
            controller->push(new Move(controller.get(), anyBlock(), somewhere, false));
            return true;
        case 5: {
            if (blocks.isEmpty())
                return false;
            // Names as a person types or pastes them, a lone surrogate among them.
            const QString names[] = {QStringLiteral("Pump"), QStringLiteral("Line one\nLine\ttwo"),
                                     QString::fromUtf16(u"half \xD800"), QStringLiteral("<&\"> \u00fcber")};
            // Names are not kept unique: several blocks may get the same one, and "Pump" is also
            // the subprogram's. The lone surrogate is not a character XML allows, which is what
            // the refusal branch of the test is there for.
            const QString name = names[std::uniform_int_distribution<int>(0, 3)(random)];
            description = "rename to " + name.toStdString();
            const auto block = anyBlock();
            controller->push(new SetData(controller.get(), controller->modelItem(block->index()), name, Name,
                                         QStringLiteral("rename")));
            return true;
        }
        case 6:
            if (!stack().canUndo())
                return false;
            description = "undo";
            stack().undo();
            return true;
        default:
            if (!stack().canRedo())
                return false;
            description = "redo";
            stack().redo();
            return true;
        }
    }

    std::shared_ptr<tolvane::sdf::schematic::Model> scene;
    testing_support::TemporaryDirectory m_directory;
};

// Applies 32 edits to one project and checks after every fourth, so there are eight checkpoints
// and the last edit is covered too. Editing goes on in the original project; the reopened one
// serves only for comparison.
TEST_P(DataflowRoundTrip, WhatIsSavedOpensAgainAsItWas) {
    const unsigned int seed = GetParam();
    std::mt19937 random(seed);
    const std::filesystem::path file = m_directory.path() / "project.trvx";
    std::string edits;
    std::string saved;
    for (int n = 1; n <= 32; ++n) {
        std::string description;
        // Draws again until an edit applies, so n counts edits made and not attempts. The loop can
        // end even with no blocks and an empty stack, because adding a block always applies.
        while (!randomEdit(random, description)) {
        }
        edits += "  " + description + "\n";
        if (n % 4 != 0)
            continue;
        const std::string where = "seed " + std::to_string(seed) + ", edits:\n" + edits;
        // Made anew for each checkpoint and before the save, so the complaints read below belong
        // to this save or this reopening.
        const testing_support::CapturedLog log;
        if (!ProjectFile::saveAs(project, QFileInfo(QString::fromStdString(file.string())))) {
            // Has to stop the test here, because back() on an empty list is undefined.
            ASSERT_FALSE(log.complaints().empty()) << where;
            EXPECT_NE(log.complaints().back().find("which XML cannot hold"), std::string::npos)
                << log.complaints().back() << "\n"
                << where;
            // Compares with the bytes of the last successful save. If the very first save, at edit
            // 4, is refused, both sides are empty.
            EXPECT_EQ(fileText(file), saved) << where;
            continue;
        }
        // Updated only after a successful save, so a later refusal is measured against the newest
        // good file.
        saved = fileText(file);
        tolvane::project::Project reopened;
        ASSERT_TRUE(ProjectFile::createExistingProject(
            reopened, QFileInfo(QString::fromStdString(file.string())), nullptr, nullptr))
            << ::testing::PrintToString(log.complaints()) << "\n"
            << where;
        // Looks for the subprogram by its own name, read with an invalid index; blocks renamed to
        // "Pump" do not come into it.
        std::shared_ptr<Model> pump;
        for (const auto& program : reopened.sdfModels())
            if (const auto model = std::dynamic_pointer_cast<Model>(program);
                model && model->data(ModelIndex(), Name) == "Pump")
                pump = model;
        ASSERT_TRUE(pump) << where;
        ASSERT_EQ(drawing(*pump), drawing(*controller)) << where;
    }
}

// The range excludes its end, so the seeds are 1 to 12. The standard fixes the generator's numbers
// but not how the distributions use them, so a seed may give other edits with another standard
// library.
INSTANTIATE_TEST_SUITE_P(Seeds, DataflowRoundTrip, ::testing::Range(1u, 13u));

} // namespace
