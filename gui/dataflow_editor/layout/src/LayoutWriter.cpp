/*
 * Turns a controller's items into a new layout element below the given parent. The element gets
 * its flags and the window state first, then one group each for blocks, nets and texts, filled
 * from the matching item group of the controller. The three groups are written even when they are
 * empty, because the reader requires them. Blocks and edges are named through the session, so it
 * must be the one the core part was written with.
 */
#include "LayoutNames.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Model.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/ConnectorItem.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/model/NetItem.h"
#include "tolvane/sdf/model/SubprogramLayout.h"
#include "tolvane/sdf/model/TextItem.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

namespace tolvane::sdf::model::layout {

namespace {

using Session = orvogen::gen::session::SerializationIdSession;

class LayoutWriter {
public:
    LayoutWriter(const Model& controller, Session& session, xercesc::DOMDocument& document)
        : m_controller(controller), m_session(session), m_document(document) {}

    // The document owns the new element, so the returned pointer is borrowed and must not be
    // released by the caller.
    xercesc::DOMElement* append(xercesc::DOMElement& parent, const char* name) const {
        xercesc::DOMElement* element = m_document.createElementNS(modelNamespace(), util::XmlString(name));
        parent.appendChild(element);
        return element;
    }

    void writeBlock(xercesc::DOMElement& units, const ActorItem& block) const {
        xercesc::DOMElement* unit = append(units, "md:unit");
        const QPointF position = block.data(Position).toPointF();
        const QSize size = block.data(Size).toSize();
        // Truncated toward zero, as the schema holds integers.
        setAttribute(*unit, "md:x", QString::number(int(position.x())));
        // A y of -6.5 is stored as -6, not -7.
        setAttribute(*unit, "md:y", QString::number(int(position.y())));
        // A block without a stored size has (-1, -1), which is written as it stands and reads back
        // as the same size.
        setAttribute(*unit, "md:width", QString::number(size.width()));
        setAttribute(*unit, "md:height", QString::number(size.height()));
        setAttribute(*unit, "md:unit", QString::fromStdString(m_session.getActorId(block.actor().get())));
        setAttribute(*unit, "md:nameDisplay",
                     block.data(NameVisible).toBool() ? QStringLiteral("visible") : QStringLiteral("hidden"));
        const QString dialog = block.data(DialogObjectName).toString();
        // The child element exists only for a block with a dialog name, so its absence is how the
        // file says that there is none.
        if (!dialog.isEmpty())
            setAttribute(*append(*unit, "md:unitDialogLayout"), "md:objectName", dialog);
    }

    // The edge of the connector the first line ends at; nothing when it ends
    // at a branch.
    void writeNet(xercesc::DOMElement& nets, const NetItem& net) const {
        // Appended before the edge is looked for, so a net that returns early below leaves an
        // empty element. The reader finds no edge in it and draws nothing.
        xercesc::DOMElement* element = append(nets, "md:net");
        if (net.lineGroup()->children().isEmpty())
            return;
        const ModelIndex end =
            m_controller.data(net.lineGroup()->children().first()->index(), LineEnd).value<ModelIndex>();
        // The cast is the test for a branch: an end that is no connector item gives null.
        const auto* connector = dynamic_cast<const ConnectorItem*>(m_controller.modelItem(end).get());
        if (!connector)
            return;
        setAttribute(*append(*element, "md:edge"), "md:edge",
                     QString::fromStdString(m_session.getEdgeId(net.edgeOf(connector))));
    }

    void writeText(xercesc::DOMElement& texts, const ModelItem& text) const {
        xercesc::DOMElement* element = append(texts, "md:text");
        const QPointF position = text.data(Position).toPointF();
        setAttribute(*element, "md:x", QString::number(int(position.x())));
        setAttribute(*element, "md:y", QString::number(int(position.y())));
        // The text goes in as it is; characters such as < and & are escaped when the document is
        // serialized.
        setAttribute(*element, "md:text", text.data(Text).toString());
    }

private:
    const Model& m_controller;
    Session& m_session;
    xercesc::DOMDocument& m_document;
};

// The attached children of the group of that type, in group order.
ModelItem::Children groupChildren(const Model& controller, ItemType groupType) {
    // The invalid index asks for the items of the whole model. A group counts only when it hangs
    // directly below the root, and the first one that fits is used.
    for (const ModelIndex& index : controller.data(ModelIndex(), ItemIndices).value<ModelIndexList>()) {
        const auto item = controller.modelItem(index);
        if (item->type() == groupType && item->parentItem() && item->parentItem()->type() == RootItem)
            return item->children();
    }
    // Without such a group the list is empty, and the caller writes an empty element.
    return {};
}

} // namespace

void write(Model& controller, xercesc::DOMElement& parent, Session& session, const QByteArray& windowState,
           int tab, bool active) {
    LayoutWriter writer(controller, session, *parent.getOwnerDocument());
    xercesc::DOMElement* sdf = writer.append(parent, "md:sdf");
    setAttribute(*sdf, "md:sdfmodel",
                 QString::fromStdString(session.getSDFModelId(controller.sdfModel().get())));
    // Tab 0 is a tab like the others, so only negative numbers leave the attribute out.
    if (tab >= 0)
        setAttribute(*sdf, "md:tab", QString::number(tab));
    if (active)
        setAttribute(*sdf, "md:active", QStringLiteral("true"));
    // Both flags come from one mode, so at most one of them is true; a mode that is neither writes
    // false twice.
    setAttribute(*sdf, "md:showData", booleanText(controller.valueDisplay() == Model::ShowData));
    setAttribute(*sdf, "md:showToolTips", booleanText(controller.valueDisplay() == Model::ShowToolTips));

    // An empty state does not overwrite the one the controller already has.
    if (!windowState.isEmpty())
        controller.setViewLayout(windowState);
    // The state is arbitrary bytes, some of which XML cannot hold, so each byte becomes two hex
    // digits.
    setAttribute(*writer.append(*sdf, "md:sdfViewLayout"), "md:data",
                 QString::fromLatin1(windowState.toHex()));

    xercesc::DOMElement* units = writer.append(*sdf, "md:units");
    // The cast relies on the block group holding nothing but block items, as the one for nets does
    // on its group.
    for (const auto& block : groupChildren(controller, BlockGroup))
        writer.writeBlock(*units, static_cast<const ActorItem&>(*block));
    xercesc::DOMElement* nets = writer.append(*sdf, "md:nets");
    for (const auto& net : groupChildren(controller, NetGroup))
        writer.writeNet(*nets, static_cast<const NetItem&>(*net));
    xercesc::DOMElement* texts = writer.append(*sdf, "md:texts");
    for (const auto& text : groupChildren(controller, TextGroup))
        writer.writeText(*texts, *text);
}

} // namespace tolvane::sdf::model::layout
