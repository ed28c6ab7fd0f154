/*
 * Rebuilds a subprogram's items from its stored layout element. One reader object is led through
 * the display mode, the window state, the blocks, the nets and the texts. Blocks come before nets
 * because an edge finds its two ends in the map that the blocks filled. The session turns stored
 * identifiers back into core objects; a block or edge that cannot be resolved is logged and
 * skipped, while a repeated one throws, and the outer function adds the subprogram's name to the
 * error.
 */
#include "BlockConnectors.h"
#include "LayoutNames.h"
#include "orvogen/Exceptions.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvoutil/Log.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/ConnectorItem.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/model/SubprogramLayout.h"
#include "util/DOMUtil.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

#include <QHash>
#include <QSet>
#include <xercesc/dom/DOMElement.hpp>

namespace tolvane::sdf::model::layout {

namespace {

using Session = orvogen::gen::session::SerializationIdSession;

// The attribute is matched by its qualified name, so the `md:` prefix is part of the match, here
// and in the functions below.
bool hasLayoutAttribute(const xercesc::DOMElement& element, const char* name) {
    return element.hasAttribute(util::XmlString(name));
}

// DOM gives an empty string for an attribute that is absent, so callers cannot tell a missing
// attribute from an empty one.
QString layoutText(const xercesc::DOMElement& element, const char* name) {
    return util::XmlString(element.getAttribute(util::XmlString(name))).toQString();
}

bool isLayoutElement(const xercesc::DOMNode* node, const char* name) {
    return node->getNodeType() == xercesc::DOMNode::ELEMENT_NODE &&
           util::XmlString(node->getNodeName()) == util::XmlString(name);
}

// Reads one `md:sdf` into a controller. An entry that names what the core
// part does not hold is left out with a warning: the core part is whole, and
// only that entry's drawing is lost. An entry that is malformed or repeats
// another means the file is damaged, and nothing of it is drawn.
class LayoutReader {
public:
    LayoutReader(Model& controller, const Session& session)
        : m_controller(controller), m_session(session), m_graph(*controller.sdfModel()->getSDFGraph()) {}

    // Without `md:showData` the controller keeps the mode it has, and `md:showToolTips` is not
    // looked at either.
    void readValueDisplay(const xercesc::DOMElement& sdf) {
        if (!hasLayoutAttribute(sdf, "md:showData"))
            return;
        m_controller.setShowData(util::DOMUtil::getBooleanAttribute(&sdf, "md:showData"));
        if (hasLayoutAttribute(sdf, "md:showToolTips"))
            m_controller.setShowToolTips(util::DOMUtil::getBooleanAttribute(&sdf, "md:showToolTips"));
    }

    void readViewLayout(const xercesc::DOMElement& sdf) {
        const xercesc::DOMElement* view =
            util::DOMUtil::getUniqueChildElementByName(&sdf, "md:sdfViewLayout", false, false);
        // No element leaves the controller's view layout as it is, whereas an element with empty
        // data sets an empty one.
        if (view)
            m_controller.setViewLayout(QByteArray::fromHex(layoutText(*view, "md:data").toLatin1()));
    }

    void readUnit(const xercesc::DOMElement& unit) {
        const int x = util::DOMUtil::getIntAttribute(&unit, "md:x");
        const int y = util::DOMUtil::getIntAttribute(&unit, "md:y");
        // A height counts only beside a width: with neither, or with a height alone, the size
        // stays (-1, -1), and a width of 60 alone gives (60, -1).
        QSize size(-1, -1);
        if (hasLayoutAttribute(unit, "md:width")) {
            size.setWidth(util::DOMUtil::getIntAttribute(&unit, "md:width"));
            if (hasLayoutAttribute(unit, "md:height"))
                size.setHeight(util::DOMUtil::getIntAttribute(&unit, "md:height"));
        }
        const std::string id = layoutText(unit, "md:unit").toStdString();
        orvogen::sdf::Actor* actor = m_session.getActor(id);
        // An identifier can resolve to a block of another subprogram, so the block's model is
        // compared as well.
        if (!actor || actor->getModel() != m_controller.sdfModel().get()) {
            leaveOut("names the block " + util::inQuotes(id), "which the subprogram does not hold");
            return;
        }
        // Checked before the item is made: a second insert would replace the first item in the map
        // and leave two items for one block.
        if (m_blocks.contains(actor))
            fail("places the block " + util::inQuotes(id), "twice");
        // A value other than "visible", or none at all, hides the name.
        const auto block = m_controller.createActorItem(
            actor->getPtr(), QPointF(x, y), size, layoutText(unit, "md:nameDisplay") == "visible", false);
        // A block left out above never gets here, which is how readEdge later learns that an edge
        // has an end without an item.
        m_blocks.insert(actor, block.get());
        if (const xercesc::DOMElement* dialog =
                util::DOMUtil::getUniqueChildElementByName(&unit, "md:unitDialogLayout", false, false))
            block->setData(layoutText(*dialog, "md:objectName"), DialogObjectName);
    }

    // `md:edge` stands in `md:net` or below `md:point` elements in it.
    void readNet(const xercesc::DOMNode& node) {
        // The node type was checked together with the name, which is what makes the cast valid.
        // Points may nest to any depth; whitespace and other elements end the descent.
        if (isLayoutElement(&node, "md:edge")) {
            readEdge(static_cast<const xercesc::DOMElement&>(node));
            return;
        }
        if (!isLayoutElement(&node, "md:net") && !isLayoutElement(&node, "md:point"))
            return;
        for (const xercesc::DOMNode* child = node.getFirstChild(); child; child = child->getNextSibling())
            readNet(*child);
    }

    void readText(const xercesc::DOMElement& text) {
        const int x = util::DOMUtil::getIntAttribute(&text, "md:x");
        const int y = util::DOMUtil::getIntAttribute(&text, "md:y");
        m_controller.createTextItem(QPointF(x, y), layoutText(text, "md:text"));
    }

private:
    void readEdge(const xercesc::DOMElement& element) {
        const std::string id = layoutText(element, "md:edge").toStdString();
        const NetItem::EdgeId edgeId = m_session.getEdge(id);
        const auto edge = findEdge(edgeId);
        if (!edge) {
            leaveOut("names the edge " + util::inQuotes(id), "which the subprogram does not hold");
            return;
        }
        // Tested on the resolved edge and not on the text of the entry, and before the ends are
        // looked up.
        if (m_drawnEdges.contains(edgeId.value()))
            fail("draws the edge " + util::inQuotes(id), "twice");
        ConnectorItem* source = connectorItem(m_graph.getEdgeOutConnector(*edge), OutputConnectors);
        ConnectorItem* target = connectorItem(m_graph.getEdgeInConnector(*edge), InputConnectors);
        if (!source || !target) {
            leaveOut("draws the edge " + util::inQuotes(id), "from or to a block it does not place");
            return;
        }
        // Entered only once both ends are found, so an edge left out above and named again brings
        // a second warning, not the error for drawing it twice.
        m_drawnEdges.insert(edgeId.value());
        m_controller.createNetItem(source, target, edgeId);
    }

    // An edge can be unknown in two ways: the session returns an invalid id, or the id is valid
    // but this graph does not have it and throws. Both become an empty result, so the caller has
    // one case to handle.
    std::optional<orvogen::sdf::SDFGraph::Edge> findEdge(const NetItem::EdgeId& id) const {
        if (!id.isValid())
            return std::nullopt;
        try {
            return m_graph.getEdge(id);
        } catch (const orvogen::EdgeNotRegistered&) {
            return std::nullopt;
        }
    }

    ConnectorItem* connectorItem(const std::shared_ptr<orvogen::sdf::Connector>& connector,
                                 DataRole side) const {
        return connectorItemOf(m_controller, m_blocks, connector, side);
    }

    // The parts are worded to follow the prefix that read puts before them: The layout of
    // subprogram "Pump" is damaged: it places the block "a", twice.
    [[noreturn]] static void fail(const std::string& what, const std::string& why) {
        throw util::Exception("it " + what + ", " + why);
    }

    void leaveOut(const std::string& what, const std::string& why) const {
        orvoutil::Log::singleton() << orvoutil::Log::Warning << "The layout of subprogram "
                                   << util::inQuotes(m_controller.sdfModel()->getName().toStdString()) << " "
                                   << what << ", " << why << ": that entry is left out." << '\n';
    }

    Model& m_controller;
    // The session and the graph are held by reference, so both must outlive the reader.
    const Session& m_session;
    const orvogen::sdf::SDFGraph& m_graph;
    // Holds just the blocks this reader has placed, keyed by core block; it serves both the check
    // for repeats and the search for an edge's ends.
    QHash<const orvogen::sdf::Actor*, ActorItem*> m_blocks;
    QSet<unsigned> m_drawnEdges;
};

// Each element child of the required group with that name, in document order.
template <class Visit>
void forEachEntry(const xercesc::DOMElement& sdf, const char* group, const char* name, Visit visit) {
    // The group itself must be there, though it may be empty: the `true` makes a missing one an
    // error, so the parent is used without a null check.
    const xercesc::DOMElement* parent = util::DOMUtil::getUniqueChildElementByName(&sdf, group, true, false);
    for (const xercesc::DOMNode* child = parent->getFirstChild(); child; child = child->getNextSibling())
        if (isLayoutElement(child, name))
            visit(static_cast<const xercesc::DOMElement&>(*child));
}

} // namespace

void read(Model& controller, const xercesc::DOMElement& element, const Session& session) {
    try {
        LayoutReader reader(controller, session);
        reader.readValueDisplay(element);
        reader.readViewLayout(element);
        forEachEntry(element, "md:units", "md:unit",
                     [&](const xercesc::DOMElement& unit) { reader.readUnit(unit); });
        forEachEntry(element, "md:nets", "md:net",
                     [&](const xercesc::DOMElement& net) { reader.readNet(net); });
        forEachEntry(element, "md:texts", "md:text",
                     [&](const xercesc::DOMElement& text) { reader.readText(text); });
    } catch (const util::Exception& error) {
        // Only util::Exception is caught and reworded; an exception of another type passes through
        // without the subprogram's name.
        throw util::Exception("The layout of subprogram " +
                              util::inQuotes(controller.sdfModel()->getName().toStdString()) +
                              " is damaged: " + error.what());
    }
}

} // namespace tolvane::sdf::model::layout
