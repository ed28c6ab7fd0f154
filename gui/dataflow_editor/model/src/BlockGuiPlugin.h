#pragma once

#include "util/PluginInfo.h"
#include "util/XmlString.h"

#include <memory>

namespace plugin::gui {
class Interface;
}

namespace tolvane::sdf::model {

// The interface object of a block type's GUI plug-in library, loaded once for
// the process and shared by every block whose type names the library: the
// loader logs every load, and a subprogram of ten thousand blocks put as many
// lines into the message window. Null when the type has no identifier or
// names no library, or the library does not load (tried again for the next
// block). GUI thread only.
::plugin::gui::Interface* blockGuiPlugin(const util::XmlString& type, const std::shared_ptr<util::PluginInfo>& info);

} // namespace tolvane::sdf::model
