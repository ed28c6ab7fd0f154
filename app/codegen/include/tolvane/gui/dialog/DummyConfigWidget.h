#pragma once

#include <QWidget>

namespace tolvane::gui::dialog {

// Stands in the code-generation dialog for the settings of an uploader or a
// debugger that brings no settings widget of its own.
class DummyConfigWidget : public QWidget {
    Q_OBJECT

public:
    // `kind` names what is not configurable ("uploader", "debugger"), translated.
    DummyConfigWidget(const QString& kind, QWidget* parent);
};

} // namespace tolvane::gui::dialog
