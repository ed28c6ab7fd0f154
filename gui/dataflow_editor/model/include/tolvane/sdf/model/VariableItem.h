#pragma once

#include "tolvane/project/Variable.h"
#include "tolvane/sdf/model/ModelItem.h"

#include <QColor>
#include <QMutex>
#include <QString>
#include <string>

namespace tolvane::sdf::model {

class ActorItem;

// The GUI side of one variable of a block (a connector or a state variable):
// its value, type and properties, set through undo commands or directly, and
// the core variable's changes turned into the controller's signals. The
// block keeps the core variable alive.
class VariableItem : public ModelItem, public tolvane::project::Variable {
public:
    // Name, TypeName, AvailableTypes, TypeSelectable, ValueRefresh,
    // HistoryUpdated, ValueText, NotWritten and Block.
    QVariant data(DataRole role) const override;
    // TypeName chooses a type, ValueRefresh writes into a run, Property sets
    // a property of the core variable.
    void setData(const QVariant& value, DataRole role) override;

    // ValueNotWritten arrives in the debugging worker.
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;
    // One undoable edit, unless the value may not be set now or is the value
    // the variable holds already; a value not written before is forgotten.
    void setValue(const zeb::core::variant::Variant& value) override;
    tolvane::project::Project* project() const override;

    // No value is marked as not written any more (the run has ended).
    void forgetNotWritten();
    // How a value the board refused is marked wherever a value is shown:
    // in this colour, with this tool tip naming the refused value.
    static QColor notWrittenColour() { return QColor(192, 0, 0); }
    static QString notWrittenToolTip(const QString& refused);

    zeb::core::variant::Variant property(const std::string& name) const;
    // A property of the core model through an undo command, any other at once.
    virtual bool setProperty(const std::string& name, const zeb::core::variant::Variant& value);

    ActorItem* block() const { return m_block; }

protected:
    VariableItem(Model* model, ModelItem* parent, ItemType type, ActorItem* block,
                 orvogen::model::Variable* variable);

private:
    void chooseType(const QString& typeId);
    bool holdsAlready(const zeb::core::variant::Variant& value) const;

    ActorItem* const m_block;
    // Written by the debugging worker, read by the GUI thread.
    mutable QMutex m_notWrittenLock;
    QString m_notWritten;
};

} // namespace tolvane::sdf::model
