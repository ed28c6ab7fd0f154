#pragma once

#include "plugin/gui/UnitWidget.h"

#include <QStringList>

class QLabel;
class QSpinBox;

namespace plugin::gui {

// A block dialog in which the user chooses how many of the block's inputs or
// outputs are in use: the leading names whose property "visible" is true.
// Each change of a count is one undoable edit.
class VariableInputOutputDialog : public UnitDialog {
    Q_OBJECT

public:
    // A row exists for each non-empty list of names.
    VariableInputOutputDialog(UnitDelegate& delegate, const QStringList& inputNames, int minimumInputs,
                              const QStringList& outputNames, int minimumOutputs);

    void update(const UnitHistoryBundle& bundle) override;
    using UnitDialog::update;
    void translate() override;

protected slots:
    void on_numInputs_valueChanged(int count);
    void on_numOutputs_valueChanged(int count);

private:
    struct Row {
        QStringList names;
        QLabel* label = nullptr;
        QSpinBox* count = nullptr;
    };
    using GetProperty = zeb::core::variant::Variant (UnitInterface::*)(const char*, const char*) const;
    using SetProperty = bool (UnitInterface::*)(const char*, const char*, const zeb::core::variant::Variant&);

    void init();
    using RegisterName = void (UnitDelegate::*)(const char*, unsigned);

    void setNames(Row& row, int minimum, RegisterName registerName, GetProperty getProperty);
    void showCount(Row& row, GetProperty getProperty);
    void applyCount(Row& row, SetProperty setProperty, const char* description, int count);

    Row m_inputs;
    Row m_outputs;
};

// The dialog with the inputs row only.
class VariableInputDialog : public VariableInputOutputDialog {
public:
    VariableInputDialog(UnitDelegate& delegate, const QStringList& names, int minimum)
        : VariableInputOutputDialog(delegate, names, minimum, {}, 0) {}
};

// The dialog with the outputs row only.
class VariableOutputDialog : public VariableInputOutputDialog {
public:
    VariableOutputDialog(UnitDelegate& delegate, const QStringList& names, int minimum)
        : VariableInputOutputDialog(delegate, {}, 0, names, minimum) {}
};

} // namespace plugin::gui
