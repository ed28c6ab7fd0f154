#pragma once

#include <QTreeView>

namespace tolvane::device::designer {

// The view of the properties pane.
class PropertiesTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit PropertiesTreeView(QWidget* parent = nullptr);
};

} // namespace tolvane::device::designer
