#pragma once

#include <QByteArray>
#include <xercesc/util/XercesDefs.hpp>

namespace orvogen::gen::session {
class SerializationIdSession;
}
XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace tolvane::sdf::model {

class Model;

// The editor's part of a subprogram in a project file, the `md:sdf` element:
// where each block stands, how large it is and whether its name shows, which
// block dialogs are open, the drawn nets, the free texts, the value display
// mode and the tab's window state. Blocks and edges are named by the
// identifiers the session gave them in the core part, so the layout is
// written after the core part and read after it, with the same session.
namespace layout {

// Appends the subprogram's `md:sdf` element to `parent`. `tab` is -1 for a
// subprogram without a tab; a window state given is kept as the controller's.
void write(Model& controller, xercesc::DOMElement& parent,
           orvogen::gen::session::SerializationIdSession& session, const QByteArray& windowState, int tab,
           bool active);

// Makes the items of a controller that has none yet from its `md:sdf`
// element. An entry that names a block or edge the subprogram does not have,
// or an edge whose blocks it does not place, is left out with a warning. A
// layout that is incomplete, malformed or places a block or draws an edge
// twice throws util::Exception naming the subprogram; the caller then
// refuses the whole file.
void read(Model& controller, const xercesc::DOMElement& element,
          const orvogen::gen::session::SerializationIdSession& session);

// Gives a controller that has no items yet one for every block of its
// subprogram, in rows in the graph's order, and a net for every edge: the
// layout of a subprogram whose file holds none for it.
void layOutAfresh(Model& controller);

} // namespace layout

} // namespace tolvane::sdf::model
