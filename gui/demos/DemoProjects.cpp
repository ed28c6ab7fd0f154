// Writes the demonstration projects of data/examples/ as the program itself
// makes and saves them: a new project, blocks, nets and texts added through
// the dataflow controller's undo commands, saved through the project file
// with the subprogram's tab open.
// Run by the target demo_projects with the examples directory as argument.

#include "orvogen/Singletons.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/SFCTransition.h"
#include "testing/Installation.h"
#include "tolvane/EditorControllers.h"
#include "tolvane/Helpers.h"
#include "tolvane/project/ProjectFile.h"
#include "tolvane/project/View.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/ConnectorItem.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/model/actions/AddActor.h"
#include "tolvane/sdf/model/actions/AddNet.h"
#include "tolvane/sdf/model/actions/AddText.h"
#include "tolvane/sdf/model/actions/Move.h"
#include "tolvane/sdf/model/actions/SetData.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace {

using tolvane::sdf::model::ActorItem;
using tolvane::sdf::model::ConnectorItem;
using BlockPtr = std::shared_ptr<ActorItem>;
namespace actions = tolvane::sdf::model::actions;

// A new project as the program makes one, whose step "Step1" runs one
// subprogram that the demonstration fills through its controller.
class DemoProject {
public:
    DemoProject(const char* programName, double periodSeconds) : m_project(plainProject()), m_view(m_project) {
        const auto core = m_project->orvogenProject();
        // The code generation builds for the board unless the user chooses otherwise.
        core->setPlatform(util::XmlString("st-cortex-m3-TrenvikVesk"));
        core->setToolChain(util::XmlString("cortex-m3-arm-gcc-TrenvikVesk"));
        m_subprogram = *core->getSDFModelsBegin();
        m_project->renameSDFModel(m_subprogram, QString::fromUtf8(programName));
        m_controller =
            std::dynamic_pointer_cast<tolvane::sdf::model::Model>(m_project->getModelController(m_subprogram));
        if (!m_controller)
            throw std::runtime_error("the subprogram has no controller");
        setStep(programName, periodSeconds);
    }

    // A block of the installed type on the device instance named, with its
    // top left corner at the grid point.
    BlockPtr add(const char* type, const char* device, const char* name, QPointF position) {
        auto& instance = deviceInstance(device);
        const auto typeId = orvogen::sdf::ActorTypeRegistry::singleton().getId(util::XmlString(type));
        const auto variant =
            m_project->orvogenProject()->actorVariantRegistry()->getAVD(m_subprogram, typeId, {}, &instance);
        if (!variant)
            throw std::runtime_error(std::string("no variant of ") + type + " on " + device);
        const auto block =
            m_controller->createActor(typeId, tolvane::snapToGrid(position, m_controller->gridSize()),
                                      QSize(-1, -1), &instance, variant->getId(), false);
        if (!block)
            throw std::runtime_error(std::string("no block of ") + type);
        m_controller->push(new actions::AddActor(m_controller.get(), block));
        m_controller->push(new actions::SetData(m_controller.get(), block, QString::fromUtf8(name),
                                                tolvane::sdf::model::Name, QStringLiteral("Rename")));
        return block;
    }

    void connect(const BlockPtr& from, const char* output, const BlockPtr& to, const char* input,
                 int delay = 0) {
        addNet(from, output, to, input, delay, std::nullopt);
    }
    // Without a scene the controller knows no connector's place, so the type
    // cast that such a net needs goes where the demonstration says.
    void connectThroughCast(const BlockPtr& from, const char* output, const BlockPtr& to, const char* input,
                            QPointF castPosition) {
        addNet(from, output, to, input, 0, castPosition);
    }

    // The value of an input that no net feeds, set as the block's dialog sets it.
    static void set(const BlockPtr& block, const char* input, const zeb::core::variant::Variant& value) {
        block->writeInput(input, value);
    }

    void text(const char* text, QPointF position) {
        m_controller->push(new actions::AddText(m_controller.get(), QString::fromUtf8(text),
                                                tolvane::snapToGrid(position, m_controller->gridSize())));
    }

    // With the subprogram's tab open and current, so that opening the
    // demonstration shows the program itself.
    void save(const QString& file) {
        m_view.on_raiseView(m_subprogram, true);
        if (!tolvane::project::ProjectFile::saveAs(*m_project, QFileInfo(file)))
            throw std::runtime_error("could not save " + file.toStdString());
    }

private:
    static tolvane::project::Project* plainProject() {
        auto* project = new tolvane::project::Project;
        project->createPlainProject();
        return project;
    }

    // The step of the plain project runs the program every period until the
    // program is stopped.
    void setStep(const char* name, double periodSeconds) {
        const auto chart =
            orvogen::model::Project::sfcModelFromIterator(m_project->orvogenProject()->getSFCModelsBegin());
        for (auto item = chart->getRootItem(); item; item = item->getNext()) {
            if (auto* step = dynamic_cast<orvogen::sfc::SFCSimple*>(item.get());
                step && step->getSDFModel() == m_subprogram) {
                step->setName(util::XmlString(name));
                step->setTimeSlice(util::XTime(periodSeconds));
            } else if (auto* transition = dynamic_cast<orvogen::sfc::SFCTransition*>(item.get());
                       transition && transition->getExprStr().isEmpty()) {
                transition->setExprStr(util::XmlString("false"));
            }
        }
    }

    void addNet(const BlockPtr& from, const char* output, const BlockPtr& to, const char* input, int delay,
                std::optional<QPointF> castPosition) {
        auto& source = connector(from->outputIndex(output), output);
        auto& target = connector(to->inputIndex(input), input);
        const auto before = blocks();
        m_controller->push(
            new actions::AddNet(m_controller.get(), shared(source), shared(target), 1, 1, delay));
        const auto after = blocks();
        const std::string net = from->data(tolvane::sdf::model::Name).toString().toStdString() + '.' + output +
                                " to " + to->data(tolvane::sdf::model::Name).toString().toStdString() + '.' +
                                input;
        if (after.size() == before.size()) {
            if (castPosition)
                throw std::runtime_error(net + " needs no type cast");
            return;
        }
        if (!castPosition)
            throw std::runtime_error(net + " needs a type cast: give it a place");
        for (const auto& index : after)
            if (!before.contains(index))
                m_controller->push(
                    new actions::Move(m_controller.get(), m_controller->modelItem(index), *castPosition, false));
    }

    // A device instance of the project or a module below one, by name.
    orvogen::device::model::DeviceInstance& deviceInstance(const char* name) const {
        for (const auto& device : m_project->orvogenProject()->deviceInstances())
            if (auto* found = findInstance(*device, util::XmlString(name)))
                return *found;
        throw std::runtime_error(std::string("no device instance ") + name);
    }
    static orvogen::device::model::DeviceInstance*
    findInstance(orvogen::device::model::DeviceInstance& device, const util::XmlString& name) {
        if (device.instanceName() == name)
            return &device;
        for (const auto& [key, module] : device.subdevices())
            if (auto* found = findInstance(*module, name))
                return found;
        return nullptr;
    }

    QSet<tolvane::sdf::model::ModelIndex> blocks() const {
        namespace roles = tolvane::sdf::model;
        QSet<roles::ModelIndex> found;
        const auto items =
            m_controller->data(roles::ModelIndex(), roles::ItemIndices).value<roles::ModelIndexList>();
        for (const auto& index : items)
            if (m_controller->data(index, roles::Type).toInt() == roles::BlockItem)
                found.insert(index);
        return found;
    }

    ConnectorItem& connector(const tolvane::sdf::model::ModelIndex& index, const char* name) const {
        auto* item = dynamic_cast<ConnectorItem*>(m_controller->modelItem(index).get());
        if (!item)
            throw std::runtime_error(std::string("no connector ") + name);
        return *item;
    }
    static std::shared_ptr<ConnectorItem> shared(ConnectorItem& connector) {
        return std::static_pointer_cast<ConnectorItem>(connector.getPtr());
    }

    tolvane::project::Project* m_project; // owned by the view
    tolvane::project::View m_view;
    std::shared_ptr<orvogen::sdf::Model> m_subprogram;
    std::shared_ptr<tolvane::sdf::model::Model> m_controller;
};

// The board's LED blinks: a negation whose output comes back to its input
// one period later flips every half second and drives the LED's pin.
void writeBlinky(const QString& file) {
    DemoProject demo("Blinky", 0.5);
    const auto flip = demo.add("ZEB GmbH Negation", "Generic", "flip", QPointF(160, 120));
    const auto led = demo.add("ZEB GmbH Port Pin Writer", "Trenvik Vesk", "LED", QPointF(360, 120));
    demo.connect(flip, "neg", led, "out");
    demo.connect(flip, "neg", flip, "op", 1);
    demo.text("Blinky: the LED of the board blinks once a second.\n"
              "The step runs this program every 0.5 s; the negation turns the value\n"
              "of the period before (the delayed net back into it) around, and the\n"
              "port pin writer puts it on the LED's pin.",
              QPointF(40, 20));
    demo.save(file);
}

// The Lumbrel Vesk module links the board to a PC: while the protocol
// block is active, the PC reads the module's inputs (here a button of the
// board) and sets its outputs (here the board's LED).
void writeLumbrelVesk(const QString& file) {
    DemoProject demo("Lumbrel Vesk", 0.05);
    // One row below the text, clear of it with the module's name.
    const double row = 170;
    const auto button = demo.add("ZEB GmbH Port Pin Reader", "Trenvik Vesk", "button", QPointF(100, row));
    const auto module =
        demo.add("ZEB GmbH Lumbrel Vesk Protocol", "Trenvik Vesk Lumbrel Vesk", "module", QPointF(300, row));
    const auto led = demo.add("ZEB GmbH Port Pin Writer", "Trenvik Vesk", "LED", QPointF(520, row));
    demo.connect(button, "in", module, "in1");
    demo.connect(module, "out1", led, "out");
    demo.text("Lumbrel Vesk: the board as an I/O module of a PC.\n"
              "The protocol block speaks the Lumbrel Vesk text protocol with the PC:\n"
              "the PC reads the module's inputs (in1 is the board's button) and sets\n"
              "its outputs (out1 drives the LED). Open the block's dialog while the\n"
              "program runs to play the PC's side.",
              QPointF(40, 20));
    demo.save(file);
}

// PONG reads left to right in columns: the ball's axes (each with the type
// cast from its double sum to the float of the absolute value), the casts to
// the drawers' small integers, the drawers, the display.
double pongColumn(double column) {
    return 40 + column * 125;
}

// One axis of the ball: a counter steps by `speed` every period and the
// ball goes to and fro between `low` and `low` + `span`:
// low + |(count mod 2 span) - span|. The ball's coordinate leaves the last block.
BlockPtr addBallAxis(DemoProject& demo, const char* axis, double speed, double low, double span, double row) {
    const std::string prefix = std::string(axis) + ' ';
    const auto at = [row](double column) { return QPointF(pongColumn(column), row); };
    const auto count = demo.add("ZEB GmbH Addition", "Generic", (prefix + "count").c_str(), at(0));
    DemoProject::set(count, "summand1", zeb::core::variant::Variant(speed));
    demo.connect(count, "sum", count, "summand2", 1);
    const auto fold = demo.add("ZEB GmbH Modulo", "Generic", (prefix + "fold").c_str(), at(1));
    DemoProject::set(fold, "divisor", zeb::core::variant::Variant(2 * span));
    demo.connect(count, "sum", fold, "dividend");
    const auto centre = demo.add("ZEB GmbH Addition", "Generic", (prefix + "centre").c_str(), at(2));
    DemoProject::set(centre, "summand2", zeb::core::variant::Variant(-span));
    demo.connect(fold, "remainder", centre, "summand1");
    const auto distance =
        demo.add("ZEB GmbH Absolute Value", "Generic", (prefix + "distance").c_str(), at(4));
    demo.connectThroughCast(centre, "sum", distance, "in", at(3));
    const auto place = demo.add("ZEB GmbH Addition", "Generic", (prefix + "place").c_str(), at(5));
    DemoProject::set(place, "summand2", zeb::core::variant::Variant(low));
    demo.connect(distance, "abs", place, "summand1");
    return place;
}

// PONG on the board's display: the ball bounces off the walls and the
// paddles; the left paddle follows the potentiometer, the right one the ball.
void writePong(const QString& file) {
    using zeb::core::variant::Variant;
    DemoProject demo("PONG", 0.05);
    const double xRow = 180;
    const double yRow = 300;
    const double knobRow = 420;
    const double followRow = 540;
    const double drawers = pongColumn(8);
    const auto ballX = addBallAxis(demo, "x", 3, 6, 52, xRow);
    const auto ballY = addBallAxis(demo, "y", 2, 4, 40, yRow);

    demo.add("ZEB GmbH Rect Drawer", "Trenvik Vesk", "walls", QPointF(drawers, 40));
    const auto ball = demo.add("ZEB GmbH Circle Drawer", "Trenvik Vesk", "ball", QPointF(drawers, 230));
    DemoProject::set(ball, "radius", Variant(std::uint8_t(2)));
    DemoProject::set(ball, "fill", Variant(true));
    demo.connectThroughCast(ballX, "sum", ball, "x", QPointF(pongColumn(7), xRow));
    demo.connectThroughCast(ballY, "sum", ball, "y", QPointF(pongColumn(7), yRow));

    const auto knob =
        demo.add("ZEB GmbH Analog Input", "Trenvik Vesk", "potentiometer", QPointF(pongColumn(0), knobRow));
    const auto reach =
        demo.add("ZEB GmbH Multiplication", "Generic", "paddle reach", QPointF(pongColumn(2), knobRow));
    DemoProject::set(reach, "factor2", Variant(36.0 / 3.3));
    demo.connect(knob, "analog_in", reach, "factor1");
    const auto player = demo.add("ZEB GmbH Rect Drawer", "Trenvik Vesk", "left paddle", QPointF(drawers, 390));
    DemoProject::set(player, "left", Variant(std::int8_t(1)));
    DemoProject::set(player, "width", Variant(std::uint8_t(3)));
    DemoProject::set(player, "height", Variant(std::uint8_t(12)));
    DemoProject::set(player, "fill", Variant(true));
    demo.connectThroughCast(reach, "product", player, "top", QPointF(pongColumn(7), knobRow));

    const auto follow =
        demo.add("ZEB GmbH Addition", "Generic", "paddle follows", QPointF(pongColumn(6), followRow));
    DemoProject::set(follow, "summand2", Variant(-6.0));
    demo.connect(ballY, "sum", follow, "summand1");
    const auto computer =
        demo.add("ZEB GmbH Rect Drawer", "Trenvik Vesk", "right paddle", QPointF(drawers, 510));
    DemoProject::set(computer, "left", Variant(std::int8_t(60)));
    DemoProject::set(computer, "width", Variant(std::uint8_t(3)));
    DemoProject::set(computer, "height", Variant(std::uint8_t(12)));
    DemoProject::set(computer, "fill", Variant(true));
    demo.connectThroughCast(follow, "sum", computer, "top", QPointF(pongColumn(7), followRow));

    demo.add("ZEB GmbH OLED Display", "Trenvik Vesk", "display", QPointF(pongColumn(9.5), yRow));
    demo.text("PONG: the classic game on the board's display (64 x 48 pixels).\n"
              "Each axis of the ball counts its steps and folds them into the field,\n"
              "so the ball bounces off the walls and the paddles. Turn the\n"
              "potentiometer to move the left paddle; the right one follows the ball.",
              QPointF(40, 20));
    demo.save(file);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: demo_project_writer <examples directory>\n";
        return 2;
    }
    try {
        testing_support::startInstallation();
        tolvane::project::Project::setProgramControllers(std::make_shared<tolvane::EditorControllers>());
        const QDir directory(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Trenvik Vesk"));
        if (!directory.mkpath(QStringLiteral(".")))
            throw std::runtime_error("cannot make " + directory.path().toStdString());
        writeBlinky(directory.filePath(QStringLiteral("blinky.trvx")));
        writePong(directory.filePath(QStringLiteral("pong.trvx")));
        writeLumbrelVesk(directory.filePath(QStringLiteral("LumbrelVesk.trvx")));
    } catch (const std::exception& error) {
        std::cerr << "demo_project_writer: " << error.what() << '\n';
        return 1;
    }
    tolvane::project::Project::setProgramControllers(nullptr);
    orvogen::singletons_done();
    return 0;
}
