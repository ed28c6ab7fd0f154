#include "tolvane/sdf/model/actions/AddNet.h"

#include "CommandSupport.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/ActorDevice.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvoutil/Log.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/NetItem.h"
#include "util/InQuotes.h"

#include <QCoreApplication>

namespace tolvane::sdf::model::actions {

namespace {

const char* const typeCastType = "ZEB GmbH Type Cast";
const char* const typeCastVariant = "Type Cast";
const char* const typeCastDevice = "Generic";

// How far left of the input the type cast's centre goes: room for the value
// boxes of the cast's output and of the input side by side, each as wide as
// an eight-character value with a grid step to spare (48), the 22 units the
// schematic keeps between those boxes and their blocks' edges, and half the
// cast's body (at most 15).
constexpr double castDistance = 2 * 48 + 22 + 15;

// On the input's row, `castDistance` left of it; when the source's output
// lies left of the input but nearer than twice that, halfway between the two,
// so that the cast keeps as clear of the source as of the input.
QPointF castPosition(const QPointF& source, const QPointF& target) {
    double x = target.x() - castDistance;
    if (source.x() < target.x() && target.x() - source.x() < 2 * castDistance)
        x = (source.x() + target.x()) / 2;
    return QPointF(x, target.y());
}

// The subprogram's type-cast variant on a generic device; null when it has
// none. The installed generic device names each variant after its block type
// (the library then shows the type's own name), so that name serves as well.
std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>
typeCastVariantOf(const Model& controller, const util::UniqueId<orvogen::sdf::ActorType>& type) {
    const auto registry = controller.project()->orvogenProject()->actorVariantRegistry();
    for (auto entry = registry->getByIdBegin(); entry != registry->getByIdEnd(); ++entry) {
        const auto& variant = entry->second;
        const orvogen::sdf::ActorDevice* device = variant->getDeviceInstance();
        const auto origin = device ? device->deviceTypeOrigin() : std::nullopt;
        if (variant->getProgram() == controller.sdfModel().get() && variant->getActorTypeId() == type &&
            (variant->getName() == util::XmlString(typeCastVariant) ||
             variant->getName() == util::XmlString(typeCastType)) &&
            origin && origin->id == util::XmlString(typeCastDevice))
            return variant;
    }
    return nullptr;
}

ConnectorItem* connectorAt(const Model& controller, const ModelIndex& index) {
    return dynamic_cast<ConnectorItem*>(controller.modelItem(index).get());
}

} // namespace

AddNet::AddNet(Model* controller, const std::shared_ptr<ConnectorItem>& a,
               const std::shared_ptr<ConnectorItem>& b)
    : Action(controller, nullptr, AddNetKind, false) {
    std::tie(m_source, m_target) = outputFirst(a, b);
    setText(QCoreApplication::translate("tolvane::sdf::model::actions::AddNet",
                                        "Add net between \"%1\" and \"%2\" in \"%3\".")
                .arg(m_source->data(Name).toString(), m_target->data(Name).toString(),
                     subprogramName(*controller)));
}

AddNet::AddNet(Model* controller, const std::shared_ptr<ConnectorItem>& a,
               const std::shared_ptr<ConnectorItem>& b, int production, int consumption, int delay)
    : AddNet(controller, a, b) {
    m_production = production;
    m_consumption = consumption;
    m_delay = delay;
    m_ratesGiven = true;
}

std::shared_ptr<NetItem> AddNet::net() const {
    return std::static_pointer_cast<NetItem>(item());
}

void AddNet::redo() {
    if (!item()) {
        connect();
        return;
    }
    // The very items of the first redo come back, with their indexes.
    if (m_castItem) {
        controller()->insertActorItem(m_castItem);
        if (m_feedNet) {
            const ConnectorItem* castInput = connectorAt(*controller(), m_castItem->inputIndex("source"));
            controller()->insertNet(m_feedNet, {{castInput, 1}}, {{castInput, 1}}, {{castInput, 0}});
        }
    }
    const auto number = [this](int value) { return NetItem::EdgeNumbers{{m_target.get(), unsigned(value)}}; };
    controller()->insertNet(net(), number(m_production), number(m_consumption), number(m_delay));
}

void AddNet::undo() {
    if (m_feedNet)
        controller()->removeNet(m_feedNet);
    if (item())
        controller()->removeNet(net());
    if (m_castItem)
        controller()->removeActorItem(m_castItem);
}

void AddNet::connect() {
    // What an earlier attempt made was taken away by its undo.
    m_castItem.reset();
    m_feedNet.reset();
    setItem(controller()->addNet(m_source.get(), m_target.get()));
    if (!item())
        insertTypeCast();
    if (item())
        applyRates();
}

void AddNet::insertTypeCast() {
    const auto type = orvogen::sdf::ActorTypeRegistry::singleton().getId(util::XmlString(typeCastType));
    if (!type.isValid())
        return;
    const auto variant = typeCastVariantOf(*controller(), type);
    // Without a variant the core could make no block: nothing is added.
    if (!variant) {
        orvoutil::Log::singleton() << orvoutil::Log::Warning << "Cannot connect "
                                   << util::inQuotes(m_source->data(Name).toString().toStdString()) << " to "
                                   << util::inQuotes(m_target->data(Name).toString().toStdString()) << " in "
                                   << util::inQuotes(subprogramName(*controller()).toStdString())
                                   << ": the subprogram has no type cast block." << '\n';
        return;
    }
    const QPointF position =
        castPosition(m_source->data(Position).toPointF(), m_target->data(Position).toPointF());
    m_castItem = controller()->createActor(type, position, QSize(-1, -1), variant->getDeviceInstance(),
                                           variant->getId(), false);
    if (!m_castItem)
        return;
    ConnectorItem* castInput = connectorAt(*controller(), m_castItem->inputIndex("source"));
    ConnectorItem* castOutput = connectorAt(*controller(), m_castItem->outputIndex("destination"));
    if (castInput)
        m_feedNet = controller()->addNet(m_source.get(), castInput);
    if (castOutput)
        setItem(controller()->addNet(castOutput, m_target.get()));
}

void AddNet::applyRates() {
    const auto graph = controller()->sdfModel()->getSDFGraph();
    const auto edge = graph->getEdge(net()->edgeOf(m_target.get()));
    if (m_ratesGiven) {
        graph->setProduction(edge, unsigned(m_production));
        graph->setConsumption(edge, unsigned(m_consumption));
        graph->setDelay(edge, unsigned(m_delay));
        return;
    }
    m_production = int(graph->getProduction(edge));
    m_consumption = int(graph->getConsumption(edge));
    m_delay = int(graph->getDelay(edge));
}

} // namespace tolvane::sdf::model::actions
