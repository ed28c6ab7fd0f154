#include "tolvane/sdf/model/Model.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorVariantAttributes.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "tolvane/project/Device.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/ConnectorItem.h"
#include "tolvane/sdf/model/LineItem.h"
#include "tolvane/sdf/model/TextItem.h"
#include "tolvane/sdf/model/actions/AddActor.h"

#include <QUndoStack>

namespace tolvane::sdf::model {

Model::Model(const std::shared_ptr<orvogen::sdf::Model>& subprogram, tolvane::project::Project& project)
    : Program(subprogram, &project), m_sdfModel(subprogram) {}

std::shared_ptr<Model> Model::create(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                     tolvane::project::Project& project) {
    std::shared_ptr<Model> controller(new Model(subprogram, project));
    controller->init();
    return controller;
}

void Model::init() {
    m_root = ModelItem::create(this, nullptr, RootItem);
    m_units = ModelItem::create(this, m_root.get(), BlockGroup);
    m_nets = ModelItem::create(this, m_root.get(), NetGroup);
    m_texts = ModelItem::create(this, m_root.get(), TextGroup);
    connect(this, &Model::dataChanged, this, &Model::on_data_changed);
    for (const orvogen::observer::DataRole role :
         {orvogen::observer::NameChanged, orvogen::observer::EdgeDelayChanged,
          orvogen::observer::ActorRenamed})
        m_sdfModel->registerObserver(role, this);
}

// The core subprogram may still be heard until the observation ends; the
// items go with the root after that.
Model::~Model() {
    detachFromObservables();
}

// Reading

QVariant Model::data(const ModelIndex& index, DataRole role) const {
    if (role == Name && !index.isValid())
        return m_sdfModel->getName().toQString();
    if (role == GridSize)
        return m_gridSize;
    if (role == ItemIndices)
        return QVariant::fromValue(ModelIndexList(m_items.keyBegin(), m_items.keyEnd()));
    const std::shared_ptr<ModelItem> item = m_items.value(index);
    return item ? item->data(role) : QVariant();
}

std::shared_ptr<ModelItem> Model::modelItem(const ModelIndex& index) const {
    return m_items.value(index);
}

void Model::setShowData(bool show) {
    if (show)
        m_valueDisplay = ShowData;
    else if (m_valueDisplay == ShowData)
        m_valueDisplay = NoValues;
}

void Model::setShowToolTips(bool show) {
    if (show)
        m_valueDisplay = ShowToolTips;
    else if (m_valueDisplay == ShowToolTips)
        m_valueDisplay = NoValues;
}

bool Model::isUniqueActorName(const QString& name, const ModelIndex& block) const {
    const auto item = std::dynamic_pointer_cast<ActorItem>(modelItem(block));
    return item && m_sdfModel->getSDFGraph()->isUniqueActorName(util::XmlString(name), item->actor());
}

bool Model::isConnectable(const ModelIndex& a, const ModelIndex& b) const {
    const auto first = std::dynamic_pointer_cast<ConnectorItem>(modelItem(a));
    const auto second = std::dynamic_pointer_cast<ConnectorItem>(modelItem(b));
    return first && second && first->isInput() != second->isInput();
}

QList<std::shared_ptr<ActorItem>> Model::actorItems() const {
    QList<std::shared_ptr<ActorItem>> blocks;
    for (const std::shared_ptr<ModelItem>& child : m_units->children())
        blocks.append(std::static_pointer_cast<ActorItem>(child));
    return blocks;
}

void Model::enter(const std::shared_ptr<ModelItem>& item) {
    m_items.insert(item->index(), item);
    if (item->type() == BlockItem)
        m_blocksByActor.insert(std::static_pointer_cast<ActorItem>(item)->actor().get(), item->index());
}

void Model::forget(const ModelIndex& index) {
    if (const auto item = m_items.take(index); item && item->type() == BlockItem)
        m_blocksByActor.remove(std::static_pointer_cast<ActorItem>(item)->actor().get());
}

// Changing

void Model::setData(const ModelIndex& index, const QVariant& value, DataRole role) {
    if (const std::shared_ptr<ModelItem> item = m_items.value(index))
        item->setData(value, role);
    emit dataChanged(index, role);
}

void Model::announceGlobalVariableUse(const orvogen::sdf::Actor& actor) {
    if (actor.isGlobalVariable())
        emit globalVariableRefsChanged();
}

std::shared_ptr<ActorItem>
Model::createActor(const util::UniqueId<orvogen::sdf::ActorType>& type, const QPointF& position,
                   const QSize& size, orvogen::sdf::ActorDevice* device,
                   const util::UniqueId<orvogen::sdf::ActorVariantDescriptor>& variant, bool temporary) {
    orvogen::model::Program::ScopedLock lock;
    m_sdfModel->getExclusiveLock(lock);
    // The block item gives the block its first name.
    const auto actor = m_sdfModel->getSDFGraph()->addVertex(type, util::XmlString(), device, variant);
    if (!actor)
        return nullptr;
    return createActorItem(actor, position, size, nameVisibleOf(variant), temporary);
}

std::shared_ptr<ActorItem>
Model::createDetachedActor(const util::UniqueId<orvogen::sdf::ActorType>& type, const QPointF& position,
                           const QSize& size, orvogen::sdf::ActorDevice* device,
                           const util::UniqueId<orvogen::sdf::ActorVariantDescriptor>& variant) {
    orvogen::model::Program::ScopedLock lock;
    m_sdfModel->getExclusiveLock(lock);
    const auto actor = m_sdfModel->getSDFGraph()->addVertex(type, util::XmlString(), device, variant);
    if (!actor)
        return nullptr;
    auto block = ActorItem::createDetached(this, m_units.get(), actor, position, size, nameVisibleOf(variant));
    announceGlobalVariableUse(*actor);
    return block;
}

bool Model::nameVisibleOf(const util::UniqueId<orvogen::sdf::ActorVariantDescriptor>& variant) const {
    const auto descriptor = project()->orvogenProject()->actorVariantRegistry()->getType(variant);
    return descriptor && descriptor->getAttributes()->getBooleanValue(
                             orvogen::sdf::ActorVariantAttributes::DISPLAYNAME, false);
}

std::shared_ptr<ActorItem> Model::createActorItem(const std::shared_ptr<orvogen::sdf::Actor>& actor,
                                                  const QPointF& position, const QSize& size,
                                                  bool nameVisible, bool temporary) {
    auto block = ActorItem::create(this, m_units.get(), actor, position, size, nameVisible, temporary);
    announceGlobalVariableUse(*actor);
    return block;
}

void Model::insertActorItem(const std::shared_ptr<ActorItem>& block) {
    m_sdfModel->getSDFGraph()->addActor(block->actor());
    block->enterDescendants();
    block->attach();
    announceGlobalVariableUse(*block->actor());
}

// A removed block's connectors and state variables leave the table with it:
// the undo step holding the block may go, and the table would keep them with
// their parent pointers leading to the freed block.
void Model::removeActorItem(const std::shared_ptr<ActorItem>& block) {
    setData(block->index(), QVariant(false), DialogVisible);
    block->detach();
    block->forgetDescendants();
    m_sdfModel->getSDFGraph()->removeActor(block->actor());
    announceGlobalVariableUse(*block->actor());
}

std::shared_ptr<TextItem> Model::createTextItem(const QPointF& position, const QString& text) {
    return TextItem::create(this, m_texts.get(), text, position);
}

void Model::insertTextItem(const std::shared_ptr<TextItem>& text) {
    text->attach();
}

void Model::removeTextItem(const std::shared_ptr<TextItem>& text) {
    text->detach();
}

std::shared_ptr<NetItem> Model::addNet(ConnectorItem* source, ConnectorItem* target) {
    NetItem::EdgeId edge;
    try {
        edge = m_sdfModel->getSDFGraph()->addEdge(source->connector()->getActor(),
                                                  target->connector()->getActor(), source->connector(),
                                                  target->connector());
    } catch (const std::exception&) {
        // A refused edge (types that cannot meet, an input that has one) adds no net.
        return nullptr;
    }
    return createNetItem(source, target, edge);
}

std::shared_ptr<NetItem> Model::createNetItem(ConnectorItem* source, ConnectorItem* target,
                                              const util::UniqueId<orvogen::SDFedge>& edge) {
    const auto net = NetItem::create(this, m_nets.get(), source, target, edge);
    const auto line = LineItem::create(this, net->lineGroup().get(), source->index(), target->index());
    setData(source->index(), QVariant::fromValue(line->index()), LineAttached);
    setData(target->index(), QVariant::fromValue(line->index()), LineAttached);
    return net;
}

namespace {

// A line's two ends, each told that the line came or went.
void tellLineEnds(Model& model, ModelItem& line, DataRole role) {
    const QVariant index = QVariant::fromValue(line.index());
    model.setData(line.data(LineStart).value<ModelIndex>(), index, role);
    model.setData(line.data(LineEnd).value<ModelIndex>(), index, role);
}

} // namespace

void Model::removeNet(const std::shared_ptr<NetItem>& net) {
    const auto graph = m_sdfModel->getSDFGraph();
    for (ConnectorItem* target : net->targetsBelow(nullptr))
        graph->removeEdge(net->edgeOf(target));
    net->detach();
    QList<ModelItem*> lines;
    net->walk(&lines, nullptr, nullptr, nullptr);
    for (ModelItem* line : lines) {
        tellLineEnds(*this, *line, LineDetached);
        emit dataChanged(line->index(), ItemRemoved);
    }
}

bool Model::insertNet(const std::shared_ptr<NetItem>& net, const NetItem::EdgeNumbers& productions,
                      const NetItem::EdgeNumbers& consumptions, const NetItem::EdgeNumbers& delays) {
    const auto graph = m_sdfModel->getSDFGraph();
    ConnectorItem* source = net->source();
    bool failed = false;
    for (ConnectorItem* target : net->targetsBelow(nullptr)) {
        try {
            graph->addEdge(source->connector()->getActor(), target->connector()->getActor(),
                           source->connector(), target->connector(), productions.value(target),
                           consumptions.value(target), delays.value(target), net->edgeOf(target));
        } catch (const std::exception&) {
            failed = true;
        }
    }
    if (failed)
        return false;
    net->attach();
    QList<ModelItem*> lines;
    net->walk(&lines, nullptr, nullptr, nullptr);
    for (ModelItem* line : lines) {
        tellLineEnds(*this, *line, LineAttached);
        emit dataChanged(line->index(), ItemInserted);
    }
    return true;
}

// The temporary block

bool Model::createTemporaryActor(const util::UniqueId<orvogen::sdf::ActorType>& type,
                                 const util::UniqueId<orvogen::sdf::ActorVariantDescriptor>& variant,
                                 const QPointF& position) {
    if (!type.isValid())
        return false;
    const auto descriptor = project()->orvogenProject()->actorVariantRegistry()->getType(variant);
    m_temporaryItem = createActor(type, position, QSize(-1, -1),
                                  descriptor ? descriptor->getDeviceInstance() : nullptr, variant, true);
    return m_temporaryItem != nullptr;
}

void Model::moveTemporaryActor(const QPointF& position) {
    if (m_temporaryItem)
        setData(m_temporaryItem->index(), position, Position);
}

void Model::removeTemporaryActor() {
    if (!m_temporaryItem)
        return;
    removeActorItem(m_temporaryItem);
    dropTemporaryActor(false);
}

// The dropped block gets an item of its own, which the undo step keeps.
void Model::commitTemporaryActor(const QPointF& position) {
    if (!m_temporaryItem)
        return;
    const auto& actor = m_temporaryItem->actor();
    const auto block =
        createActorItem(actor, position, QSize(-1, -1), nameVisibleOf(actor->getVariantId()), false);
    push(new actions::AddActor(this, block));
    m_temporaryItem->detach();
    dropTemporaryActor(true);
}

void Model::dropTemporaryActor(bool inserted) {
    m_temporaryItem->unregisterChildren();
    m_temporaryItem.reset();
    emit temporaryActorDone(inserted);
}

// Undo

void Model::push(QUndoCommand* command) {
    project()->undoStack()->push(command);
}

void Model::beginMacro(const QString& text) {
    ++m_macroDepth;
    project()->beginUndoMacro(m_sdfModel, text);
}

void Model::endMacro(bool update) {
    project()->endUndoMacro(m_sdfModel, update);
    if (m_macroDepth-- == 1)
        emit dataChanged(ModelIndex(), EditFinished);
}

void Model::notifyActors(bool joined) {
    const auto role = joined ? orvogen::observer::GraphElementAdded : orvogen::observer::GraphElementRemoved;
    for (const std::shared_ptr<ActorItem>& block : actorItems())
        block->actor()->notify(role, m_sdfModel.get(), zeb::core::variant::Variant(block->actor()));
}

// Notifications

void Model::on_notify(const orvogen::observer::DataRole& role, ObservableType*,
                      const zeb::core::variant::Variant& value) {
    switch (role) {
    case orvogen::observer::ActorRenamed: {
        const ModelIndex block =
            m_blocksByActor.value(value.get<std::shared_ptr<orvogen::sdf::Actor>>().get());
        if (block.isValid())
            emit dataChanged(block, Name);
        return;
    }
    case orvogen::observer::EdgeDelayChanged: {
        const auto edge = value.get<NetItem::EdgeId>();
        for (const std::shared_ptr<ModelItem>& child : m_nets->children()) {
            const auto& net = static_cast<const NetItem&>(*child);
            if (!net.edgeIds().contains(edge))
                continue;
            for (const ModelIndex& line : net.data(NetLines).value<ModelIndexList>())
                emit dataChanged(line, DelayChanged);
            return;
        }
        return;
    }
    case orvogen::observer::NameChanged:
        emit dataChanged(ModelIndex(), Name);
        return;
    default:
        return;
    }
}

void Model::on_project_modeChanged(tolvane::project::Project::Mode_t mode) {
    if (mode != tolvane::project::Project::EditingMode)
        return;
    for (const std::shared_ptr<ActorItem>& block : actorItems()) {
        ModelIndexList variables = block->data(Connectors).value<ModelIndexList>();
        variables << block->data(StateVariables).value<ModelIndexList>();
        for (const ModelIndex& variable : variables) {
            if (const auto item = std::dynamic_pointer_cast<VariableItem>(modelItem(variable)))
                item->forgetNotWritten();
            emit dataChanged(variable, ValueRefresh);
        }
    }
}

void Model::on_project_executionModeChanged() {
    const int mode = project()->getExecutionMode();
    for (const std::shared_ptr<ActorItem>& block : actorItems())
        block->setData(mode, ExecutionMode);
}

void Model::on_deviceNameChanged(tolvane::project::DevicePtr device) {
    const orvogen::sdf::ActorDevice* renamed = device ? device->deviceInstance().get() : nullptr;
    if (!renamed)
        return;
    for (const std::shared_ptr<ActorItem>& block : actorItems())
        if (block->actor()->getDeviceInstance() == renamed)
            emit dataChanged(block->index(), DeviceName);
}

void Model::on_data_changed(tolvane::sdf::model::ModelIndex index, tolvane::sdf::model::DataRole role) {
    emit modelChanged(this, index, role);
}

} // namespace tolvane::sdf::model
