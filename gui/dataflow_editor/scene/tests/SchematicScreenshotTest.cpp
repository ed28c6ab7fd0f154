/*
 * Draws the control loop of a demonstration project as a schematic and saves a picture of it. The
 * fixture reads the project file, takes its first model, gives actors of the model's graph a block
 * at a fixed place and ties the blocks with nets that stand for edges the graph already holds. The
 * test then shows the scene and renders it through a plain graphics view with its own scale and
 * margin. Block pictures come from services installed for the whole process, so the fixture puts
 * them in before it makes a block and takes them out at its end.
 */
#include "SceneFixture.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "tolvane/sdf/ActorTypeRegistry.h"
#include "tolvane/sdf/model/DataflowServices.h"
#include "zeb_qt_testing/Application.h"

#include <QGraphicsView>

namespace {

using namespace schematic_testing;
using namespace tolvane::sdf::model;

// The block pictures of the GUI block-type registry, as the application shows them.
class PictureServices : public tolvane::sdf::model::DataflowServices {
public:
    QPixmap schematicIcon(const orvogen::model::Project& project, const VariantId& variant) const override {
        return tolvane::sdf::ActorTypeRegistry::singleton().schematicIcon(project.actorVariantRegistry(),
                                                                          variant);
    }
};

// The demonstration's control loop, laid out by hand: a block per unit of
// the demonstration at a place of its own, and a net per edge.
class ControlLoop : public SceneTest {
protected:
    ControlLoop() {
        tolvane::sdf::model::DataflowServices::install(std::make_shared<PictureServices>());
        const auto document = project_file::parseText(
            m_running, readDemo(project_file::fixture("PIControl.xml").string()));
        m_demo = project_file::read(*document);
        project.setOrvogenProject(m_demo);
        const auto loop = *m_demo->getSDFModelsBegin();
        controller = Model::create(loop, project);
        const auto graph = loop->getSDFGraph();
        // The main path in one row, each output level with the input it
        // feeds; the feedback above, where no name lies in its way.
        const std::vector<std::pair<const char*, QPointF>> places = {
            {"setpoint", {0, -6}}, {"deviation", {150, 0}}, {"error", {300, 0}},   {"controller", {450, 12}},
            {"sensor", {600, 12}}, {"display", {750, 12}},  {"reading", {54, -96}}};
        // The actors are already in the graph; each is looked up by name and only gets an item on
        // the sheet. The same name is the key in m_blocks, so every block must be there before the
        // joins below ask for it.
        for (const auto& [name, place] : places)
            m_blocks[name] = controller->createActorItem(graph->getActorByName(util::XmlString(name)), place,
                                                         QSize(-1, -1), true, false);
        join("setpoint", "out", "deviation", "subtrahend");
        join("sensor", "result", "reading", "source");
        join("reading", "destination", "deviation", "minuend1");
        join("deviation", "difference", "error", "source");
        join("error", "destination", "controller", "deviation");
        join("controller", "result", "sensor", "signal");
        join("sensor", "result", "display", "value");
        controller->createTextItem(QPointF(300, 72), QStringLiteral("PI control of a smoothed plant"));
    }

    ~ControlLoop() override {
        // The scene goes first, while the picture services are still installed, so no item of it
        // can outlive them.
        scene.reset();
        tolvane::sdf::model::DataflowServices::install(nullptr);
    }

    static std::string readDemo(const std::string& path) {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    // The edge is found from the input, because an output may feed several: the sensor's "result"
    // goes to both "reading" and "display", while each input joined here must have exactly one
    // edge. A failed assertion leaves only this join, and the constructor goes on with the next.
    void join(const char* from, const char* output, const char* to, const char* input) {
        ConnectorItem& source = connector(m_blocks.at(from)->outputIndex(output));
        ConnectorItem& target = connector(m_blocks.at(to)->inputIndex(input));
        ASSERT_EQ(target.connector()->getNumConnectedEdges(), 1u) << to << ' ' << input;
        EXPECT_TRUE(
            controller->createNetItem(&source, &target, *target.connector()->getConnectedEdgesBegin()));
    }

    std::shared_ptr<orvogen::model::Project> m_demo;
    std::map<std::string, std::shared_ptr<ActorItem>> m_blocks;
};

TEST_F(ControlLoop, ASubprogramDrawnAsASchematic) {
    showScene();
    for (const auto& [name, block] : m_blocks)
        ASSERT_TRUE(blockItem(block)) << name;
    QGraphicsView view(scene.get());
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(1500, 500);
    view.scale(1.5, 1.5);
    // At scale 1.5 a view of 1500 by 500 pixels covers about 1000 by 333 scene units, which leaves
    // room for blocks placed from x 0 to 750 and y -96 to 12. The 30 units on each side keep the
    // outermost items off the picture's edge.
    view.setSceneRect(scene->itemsRect().adjusted(-30, -30, 30, 30));
    zeb_qt_testing::saveScreenshot(view, "schematic_control_loop");
}

} // namespace
