#include "tolvane/gui/dialog/DummyConfigWidget.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tolvane::gui::dialog {

DummyConfigWidget::DummyConfigWidget(const QString& kind, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("This %1 is not configurable.").arg(kind), this));
}

} // namespace tolvane::gui::dialog
