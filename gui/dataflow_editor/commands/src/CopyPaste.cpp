// The dataflow controller's copy and paste: the undo commands a paste is
// made of live here, beside it.

#include "../../model/src/ScopedMacro.h"
#include "orvogen/Exceptions.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvoutil/Log.h"
#include "plugin/gui/PropertyBuffer.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/ConnectorItem.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/model/NetItem.h"
#include "tolvane/sdf/model/TextItem.h"
#include "tolvane/sdf/model/actions/AddActor.h"
#include "tolvane/sdf/model/actions/AddNet.h"
#include "tolvane/sdf/model/actions/AddText.h"
#include "util/InQuotes.h"

namespace tolvane::sdf::model {

namespace {

using Descriptor = std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>;

// The variant of the copied block's type, name and device in the subprogram.
Descriptor pasteDescriptorFor(const orvogen::sdf::Actor& copied,
                              const std::shared_ptr<orvogen::sdf::Model>& target) {
    const auto registry = target->getProject()->actorVariantRegistry();
    const Descriptor source = registry->getType(copied.getVariantId());
    if (!source)
        return nullptr;
    return registry->getAVD(target, source->getActorTypeId(), source->getName(), source->getDeviceInstance());
}

bool pasteHasRoomFor(const Descriptor& descriptor) {
    const auto* device =
        dynamic_cast<const orvogen::device::model::DeviceInstance*>(descriptor->getDeviceInstance());
    return !device || device->getRemainingQuantity(descriptor) != 0;
}

// The type the copy had chosen, then its value and properties.
void pasteCopyVariable(orvogen::model::Variable& copied, orvogen::model::Variable& pasted,
                       const orvogen::sdf::Actor& pastedBlock) {
    if (auto* typeTemplate = orvogen::model::asTypeTemplate(pasted.getType().get()))
        if (const auto chosen = pastedBlock.getType(copied.getType()->getId(false)))
            typeTemplate->setCurrentSpecializationId(chosen->getId(true));
    pasted.write(copied.read());
    if (const auto properties = copied.getProperties())
        for (const auto& [name, value] : *properties)
            pasted.setProperty(name, value);
}

void pasteCopyVariables(const orvogen::sdf::Actor& copied, const orvogen::sdf::Actor& pasted) {
    for (auto entry = copied.getInConnectorsBegin(); entry != copied.getInConnectorsEnd(); ++entry) {
        const auto& variable = orvogen::sdf::Actor::connectorFromIterator(entry);
        if (const auto match = pasted.getInConnector(variable->getVarName()))
            pasteCopyVariable(*variable, *match, pasted);
    }
    for (auto entry = copied.getOutConnectorsBegin(); entry != copied.getOutConnectorsEnd(); ++entry) {
        const auto& variable = orvogen::sdf::Actor::connectorFromIterator(entry);
        if (const auto match = pasted.getOutConnector(variable->getVarName()))
            pasteCopyVariable(*variable, *match, pasted);
    }
    for (auto entry = copied.getStateVariablesBegin(); entry != copied.getStateVariablesEnd(); ++entry) {
        const auto& variable = orvogen::sdf::Actor::stateVariableFromIterator(entry);
        if (const auto match = pasted.getStateVariable(variable->getVarName()))
            pasteCopyVariable(*variable, *match, pasted);
    }
}

template <class Item>
QList<std::shared_ptr<ModelItem>> pasteItemsOf(const Model& model, const QSet<ModelIndex>& indexes) {
    QList<std::shared_ptr<ModelItem>> items;
    for (const ModelIndex& index : indexes)
        if (const auto item = std::dynamic_pointer_cast<Item>(model.modelItem(index)))
            items.append(item);
    return items;
}

} // namespace

void Model::copy(const QSet<ModelIndex>& blocks, const QSet<ModelIndex>& nets,
                 const QSet<ModelIndex>& texts) {
    const auto copiedNets = pasteItemsOf<NetItem>(*this, nets);
    const auto graph = m_sdfModel->getSDFGraph();
    tolvane::project::Clipboard::Rates rates;
    for (const auto& item : copiedNets) {
        const auto& net = static_cast<const NetItem&>(*item);
        for (ConnectorItem* target : net.targetConnectors()) {
            const auto edge = graph->getEdge(net.edgeOf(target));
            rates.insert(target->getPtr(),
                         {graph->getProduction(edge), graph->getConsumption(edge), graph->getDelay(edge)});
        }
    }
    project()->copy(pasteItemsOf<ActorItem>(*this, blocks), copiedNets, rates,
                    pasteItemsOf<TextItem>(*this, texts));
    m_pasteCount = 0;
}

int Model::countNotInsertable() const {
    return int(notInsertable().size());
}

QStringList Model::notInsertable() const {
    tolvane::project::Clipboard::Items blocks;
    project()->getClipboard(&blocks, nullptr, nullptr, nullptr);
    QStringList refused;
    for (const auto& block : blocks) {
        const Descriptor descriptor =
            pasteDescriptorFor(*static_cast<const ActorItem&>(*block).actor(), m_sdfModel);
        QString why;
        if (!descriptor)
            why = tr("this subprogram offers no block of its kind");
        else if (!pasteHasRoomFor(descriptor))
            why = tr("the device \"%1\" has none left of what it needs")
                      .arg(descriptor->getDeviceInstance()->instanceName().toQString());
        else
            continue;
        refused << tr("\"%1\": %2").arg(block->data(Name).toString(), why);
    }
    return refused;
}

ModelIndexList Model::paste() {
    return pasteShifted(QPointF(72, 72), ++m_pasteCount);
}

ModelIndexList Model::pasteAt(const QPointF& point) {
    tolvane::project::Clipboard::Items blocks;
    tolvane::project::Clipboard::Items texts;
    project()->getClipboard(&blocks, nullptr, nullptr, &texts);
    const auto items = blocks + texts;
    if (items.isEmpty())
        return {};
    QPointF topLeft = items.first()->data(Position).toPointF();
    for (const auto& item : items) {
        const QPointF position = item->data(Position).toPointF();
        if (position.x() < topLeft.x() || (position.x() == topLeft.x() && position.y() < topLeft.y()))
            topLeft = position;
    }
    return pasteShifted(point - topLeft, 1);
}

ModelIndexList Model::pasteShifted(const QPointF& offset, int factor) {
    tolvane::project::Clipboard::Items blocks;
    tolvane::project::Clipboard::Items nets;
    tolvane::project::Clipboard::Rates rates;
    tolvane::project::Clipboard::Items texts;
    project()->getClipboard(&blocks, &nets, &rates, &texts);
    if (blocks.isEmpty() && texts.isEmpty())
        return {};
    ModelIndexList result;
    ScopedMacro macro(*this, tr("Paste"));

    QList<actions::AddText*> textCommands;
    for (const auto& text : texts) {
        auto* command =
            new actions::AddText(this, text->data(Text).toString(), text->data(Position).toPointF());
        textCommands.append(command);
        push(command);
    }

    QList<std::shared_ptr<ActorItem>> pasted;
    QMap<ModelIndex, ModelIndex> connectors;
    for (const auto& item : blocks) {
        const auto& copied = static_cast<const ActorItem&>(*item);
        const Descriptor descriptor = pasteDescriptorFor(*copied.actor(), m_sdfModel);
        if (!descriptor)
            continue;
        std::shared_ptr<ActorItem> block;
        try {
            // Outside the tree until the step inserts it: the schematic draws
            // it once, not also for the moment it is being filled in.
            block = createDetachedActor(copied.actor()->getTypeId(), copied.data(Position).toPointF(),
                                        copied.data(Size).toSize(), descriptor->getDeviceInstance(),
                                        descriptor->getId());
        } catch (const util::Exception& error) {
            // The device ran out of what the block needs: the others still come.
            orvoutil::Log::singleton()
                << orvoutil::Log::Warning << "Could not paste "
                << util::inQuotes(copied.data(Name).toString().toStdString()) << " into "
                << util::inQuotes(m_sdfModel->getName().toStdString()) << ": " << error.what() << '\n';
        }
        if (!block)
            continue;
        const QVariant firstName = block->data(Name);
        try {
            block->setData(copied.data(Name), Name);
        } catch (const orvogen::NameIsNotUniqueException&) {
            block->setData(firstName, Name);
        }
        pasteCopyVariables(*copied.actor(), *block->actor());
        pasted.append(block);
        const auto copiedConnectors = copied.data(Connectors).value<ModelIndexList>();
        const auto pastedConnectors = block->data(Connectors).value<ModelIndexList>();
        for (qsizetype i = 0; i < copiedConnectors.size() && i < pastedConnectors.size(); ++i)
            connectors.insert(copiedConnectors[i], pastedConnectors[i]);
        m_sdfModel->getSDFGraph()->removeActor(block->actor());
        push(new actions::AddActor(this, block));
    }

    for (const auto& item : pasted.isEmpty() ? tolvane::project::Clipboard::Items() : nets) {
        const auto& net = static_cast<const NetItem&>(*item);
        if (!connectors.contains(net.source()->index()) || net.lineGroup()->children().isEmpty())
            continue;
        // The copied net's own items, not the table: a cut block's connectors
        // have left the table with it.
        const ModelIndex end = net.lineGroup()->children().first()->data(LineEnd).value<ModelIndex>();
        ConnectorItem* copiedEnd = nullptr;
        for (ConnectorItem* target : net.targetConnectors())
            if (target->index() == end)
                copiedEnd = target;
        if (!copiedEnd || !connectors.contains(end))
            continue;
        const auto source =
            std::static_pointer_cast<ConnectorItem>(modelItem(connectors.value(net.source()->index())));
        const auto target = std::static_pointer_cast<ConnectorItem>(modelItem(connectors.value(end)));
        // Every copied net's targets have their numbers; without them the new
        // edge keeps the graph's own.
        const auto numbers = rates.find(copiedEnd->getPtr());
        push(numbers == rates.end() ? new actions::AddNet(this, source, target)
                                    : new actions::AddNet(this, source, target, int((*numbers)[0]),
                                                          int((*numbers)[1]), int((*numbers)[2])));
    }

    const auto shift = [&](ModelItem& item) {
        item.setData(item.data(Position).toPointF() + factor * offset, Position);
        emit dataChanged(item.index(), Position);
        result.append(item.index());
    };
    for (actions::AddText* command : textCommands)
        if (const auto text = command->textItem())
            shift(*text);
    for (const auto& block : pasted) {
        shift(*block);
        for (const ModelIndex& output : block->data(OutputConnectors).value<ModelIndexList>())
            for (const ModelIndex& line : data(output, Lines).value<ModelIndexList>()) {
                const auto net =
                    std::dynamic_pointer_cast<NetItem>(modelItem(data(line, LineNet).value<ModelIndex>()));
                if (!net)
                    continue;
                QList<ModelItem*> lines;
                net->walk(&lines, nullptr, nullptr, nullptr);
                for (const ModelItem* each : lines)
                    result.append(each->index());
            }
    }
    return result;
}

} // namespace tolvane::sdf::model
