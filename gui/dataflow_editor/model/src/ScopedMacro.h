#pragma once

#include "tolvane/sdf/model/Model.h"

namespace tolvane::sdf::model {

// A controller macro that ends whatever happens inside it, so that an edit
// that fails half way never leaves the undo stack in a macro and the
// subprogram's update open.
class ScopedMacro {
public:
    ScopedMacro(Model& model, const QString& text) : m_model(model) { m_model.beginMacro(text); }
    ScopedMacro(const ScopedMacro&) = delete;
    ScopedMacro& operator=(const ScopedMacro&) = delete;
    ~ScopedMacro() { m_model.endMacro(true); }

private:
    Model& m_model;
};

} // namespace tolvane::sdf::model
