#pragma once

#include "plugin/simulation/DataCallback.h"

#include <QString>

class QAction;
class QIcon;

namespace plugin::gui {

// What a block's or device's widgets ask of the front end: the editor's view of
// the block (its item in the dataflow editor) or the front end's device object.
class PluginCallback : public ::plugin::simulation::DataCallback {
public:
    PluginCallback() = default;
    PluginCallback(const PluginCallback&) = default;
    PluginCallback& operator=(const PluginCallback&) = default;
    ~PluginCallback() override = default;

    // The text translated for the block or device into the current language.
    virtual QString trans(const QString& text) const = 0;
    // The action that opens the help for the block or device; a non-empty
    // context is appended to the block's own one after a "/". The action
    // belongs to the help system.
    virtual QAction* helpAction(const QString& context) const = 0;
    virtual QIcon icon() const = 0;
    virtual QString currentLanguage() const = 0;
    // The directory of the plug-in's description.
    virtual QString basePath() const = 0;
};

// The GUI-side callback of a block.
class UnitCallback : public PluginCallback {};

} // namespace plugin::gui
