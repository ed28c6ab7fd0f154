#include "orvoutil/Log.h"
#include "tolvane/Actions.h"
#include "tolvane/project/Project.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/ConnectorItem.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/model/NetItem.h"
#include "tolvane/sdf/model/TextItem.h"
#include "tolvane/sdf/model/actions/AddDelay.h"
#include "tolvane/sdf/model/actions/AddNet.h"
#include "tolvane/sdf/model/actions/AddText.h"
#include "tolvane/sdf/model/actions/Move.h"
#include "tolvane/sdf/model/actions/RemoveActor.h"
#include "tolvane/sdf/model/actions/RemoveDelay.h"
#include "tolvane/sdf/model/actions/RemoveNet.h"
#include "tolvane/sdf/model/actions/RemoveText.h"
#include "tolvane/sdf/model/actions/Resize.h"
#include "tolvane/sdf/schematic/ActorItem.h"
#include "tolvane/sdf/schematic/LineItem.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sdf/schematic/NetItem.h"
#include "tolvane/sdf/schematic/TextItem.h"
#include "util/InQuotes.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QSet>

// The schematic's edits: each user action is one undo step on the project's
// stack, routed once when it ends.
namespace tolvane::sdf::schematic {

using tolvane::sdf::model::ModelIndex;
using tolvane::sdf::model::ModelIndexList;
namespace roles = tolvane::sdf::model;
namespace commands = tolvane::sdf::model::actions;

namespace {

template <class Item>
std::shared_ptr<Item> controllerItem(const tolvane::sdf::model::Model& controller, const ModelIndex& index) {
    return std::dynamic_pointer_cast<Item>(controller.modelItem(index));
}

} // namespace

bool Model::editsGraph() const {
    return m_controller->project()->getMode() != tolvane::project::Project::DebuggingMode;
}

void Model::edit(const QString& text, bool update, const std::function<void()>& steps) {
    m_controller->beginMacro(text);
    try {
        steps();
    } catch (const std::exception& failure) {
        // An edit that failed half way is still one step, and never reaches Qt's event loop.
        orvoutil::Log::singleton() << orvoutil::Log::Error << "Editing "
                                   << util::inQuotes(data(ModelIndex(), roles::Name).toString().toStdString())
                                   << " failed: " << failure.what() << '\n';
    }
    m_controller->endMacro(update);
}

void Model::moveSelection(const ModelIndex& grabbed, const QPointF& newPosition) {
    const QPointF offset = newPosition - data(grabbed, roles::Position).toPointF();
    edit(tr("Move selection"), false, [&] {
        for (QGraphicsItem* item : selectedItems()) {
            auto* node = dynamic_cast<ModelItem*>(item);
            if (!node)
                continue;
            const int type = node->modelData(roles::Type).toInt();
            if (type != roles::BlockItem && type != roles::TextItemType)
                continue;
            m_controller->push(new commands::Move(m_controller.get(), m_controller->modelItem(node->index()),
                                                  node->modelData(roles::Position).toPointF() + offset,
                                                  false));
        }
    });
    widenSceneRect();
}

void Model::resizeActor(const ModelIndex& block, const QSize& size, const QPointF& position) {
    m_controller->push(
        new commands::Resize(m_controller.get(), m_controller->modelItem(block), size, position));
}

void Model::startNetDrawing(const ModelIndex& connector) {
    clearSelection();
    m_netDrawer->begin(connector);
    update();
}

bool Model::isDrawingNet() const {
    return m_netDrawer->isDrawing();
}

void Model::addNet(const ModelIndex& from, const ModelIndex& to) {
    const auto source = controllerItem<roles::ConnectorItem>(*m_controller, from);
    const auto target = controllerItem<roles::ConnectorItem>(*m_controller, to);
    if (!source || !target)
        return;
    edit(tr("Add net"), true, [&] {
        m_controller->push(new commands::AddNet(m_controller.get(), source, target));
        m_controller->push(new commands::AddDelay(m_controller.get(), source, target));
    });
}

void Model::pushNetRemoval(const ModelIndex& net) {
    const auto item = controllerItem<roles::NetItem>(*m_controller, net);
    if (!item)
        return;
    m_controller->push(new commands::RemoveNet(m_controller.get(), item));
    m_controller->push(new commands::RemoveDelay(m_controller.get()));
}

void Model::removeNet(const ModelIndex& net) {
    if (editsGraph())
        edit(tr("Remove net"), true, [&] { pushNetRemoval(net); });
}

void Model::removeNetOfLine(const ModelIndex& line) {
    const ModelIndex net = data(line, roles::LineNet).value<ModelIndex>();
    if (editsGraph() && m_controller->modelItem(net))
        removeNet(net);
}

void Model::removeActor(const ModelIndex& block) {
    if (!editsGraph())
        return;
    const auto item = controllerItem<roles::ActorItem>(*m_controller, block);
    if (!item)
        return;
    edit(tr("Remove function block"), true, [&] {
        for (const ModelIndex& connector : data(block, roles::Connectors).value<roles::ModelIndexList>())
            for (const ModelIndex& line : data(connector, roles::Lines).value<roles::ModelIndexList>())
                removeNetOfLine(line);
        m_controller->push(new commands::RemoveActor(m_controller.get(), item));
    });
}

void Model::removeSelection() {
    const QList<QGraphicsItem*> selected = selectedItems();
    if (selected.isEmpty())
        return;
    QSet<ModelIndex> blocks;
    QSet<ModelIndex> nets;
    QSet<ModelIndex> lines;
    QSet<ModelIndex> texts;
    for (QGraphicsItem* item : selected) {
        if (auto* block = dynamic_cast<ActorItem*>(item)) {
            // The key belongs to the widget that has the focus.
            if (block->hasFocusedWidget())
                return;
            blocks.insert(block->index());
        } else if (auto* line = dynamic_cast<LineItem*>(item)) {
            if (line->modelData(roles::CarriesAllTargets).toBool())
                nets.insert(line->modelData(roles::LineNet).value<ModelIndex>());
            else
                lines.insert(line->index());
        } else if (auto* text = dynamic_cast<TextItem*>(item)) {
            texts.insert(text->index());
        }
    }
    const bool graph = editsGraph();
    if (!graph && texts.isEmpty())
        return;
    edit(tr("Remove selection"), true, [&] {
        if (graph) {
            for (const ModelIndex& net : std::as_const(nets))
                if (m_controller->modelItem(net))
                    removeNet(net);
            // A line may have gone with a net removed before.
            for (const ModelIndex& line : std::as_const(lines))
                if (m_controller->modelItem(line) && item(line))
                    removeNetOfLine(line);
            for (const ModelIndex& block : std::as_const(blocks))
                removeActor(block);
        }
        for (const ModelIndex& text : std::as_const(texts))
            if (const auto item = controllerItem<roles::TextItem>(*m_controller, text))
                m_controller->push(new commands::RemoveText(m_controller.get(), item));
    });
}

void Model::addNewTextItem() {
    m_controller->push(new commands::AddText(m_controller.get(), tr("New Text"), m_clickPos));
}

void Model::on_originalSize_triggered() {
    emit resetScale(m_clickPos);
}

void Model::on_fit_triggered() {
    emit fit();
}

void Model::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
    if (magnifying())
        return;
    QGraphicsScene::mouseDoubleClickEvent(event);
    if (event->isAccepted() || event->button() != Qt::LeftButton)
        return;
    m_clickPos = event->scenePos();
    addNewTextItem();
}

void Model::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
    if (m_netDrawer->isDrawing() || magnifying())
        return;
    QGraphicsScene::contextMenuEvent(event);
    if (event->isAccepted() || clickableAt(event->scenePos()))
        return;
    m_clickPos = event->scenePos();
    QMenu menu;
    connect(menu.addAction(QIcon(QStringLiteral(":/tolvane_lib/icons/add_text16.png")), tr("New &text item")),
            &QAction::triggered, this, &Model::addNewTextItem);
    menu.addSeparator();
    menu.addAction(&Actions::singleton().pasteHereAction);
    menu.addSeparator();
    connect(menu.addAction(QIcon(QStringLiteral(":/tolvane_lib/icons/magnifier16.png")), tr("Original size")),
            &QAction::triggered, this, &Model::on_originalSize_triggered);
    connect(menu.addAction(QIcon(QStringLiteral(":/tolvane_lib/icons/fit16.png")), tr("Fit")),
            &QAction::triggered, this, &Model::on_fit_triggered);
    menu.exec(event->screenPos());
    event->accept();
}

// The clipboard is the project's: a copy there may be pasted into another
// subprogram of the project.

bool Model::copySelection() {
    const QList<QGraphicsItem*> selected = selectedItems();
    const bool graph = editsGraph();
    QSet<ModelIndex> blocks;
    QSet<ModelIndex> texts;
    QList<ModelIndex> lineNets;
    for (QGraphicsItem* item : selected) {
        if (auto* text = dynamic_cast<TextItem*>(item))
            texts.insert(text->index());
        else if (auto* block = dynamic_cast<ActorItem*>(item); block && graph)
            blocks.insert(block->index());
        else if (auto* line = dynamic_cast<LineItem*>(item); line && graph)
            lineNets.append(line->modelData(roles::LineNet).value<ModelIndex>());
    }
    // A net goes along when the block it leaves is copied.
    QSet<ModelIndex> nets;
    for (const ModelIndex& net : std::as_const(lineNets)) {
        const ModelIndex source = data(net, roles::NetSource).value<ModelIndex>();
        for (const ModelIndex& block : std::as_const(blocks))
            if (data(block, roles::Connectors).value<ModelIndexList>().contains(source))
                nets.insert(net);
    }
    m_controller->copy(blocks, nets, texts);
    return !blocks.isEmpty() || !texts.isEmpty();
}

bool Model::cutSelection() {
    const bool copied = copySelection();
    if (copied)
        removeSelection();
    return copied;
}

void Model::paste() {
    selectOnly(m_controller->paste());
}

void Model::pasteAt(const QPointF& point) {
    selectOnly(m_controller->pasteAt(point));
}

void Model::selectOnly(const ModelIndexList& indexes) {
    clearSelection();
    for (const ModelIndex& index : indexes)
        if (auto* graphicsItem = dynamic_cast<QGraphicsItem*>(item(index)))
            graphicsItem->setSelected(true);
}

} // namespace tolvane::sdf::schematic
