/*
 * Builds a plain QTreeView with the given widget as its parent.
 */
#include "tolvane/device/designer/PropertiesTreeView.h"

namespace tolvane::device::designer {

PropertiesTreeView::PropertiesTreeView(QWidget* parent) : QTreeView(parent) {}

} // namespace tolvane::device::designer
