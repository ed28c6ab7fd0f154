/*
 * Edits the cells of the variable table: a ValueEdit for the value column, a list of types for the
 * other. Edits bypass the table's item model: commitData leads the view to setModelData(), which
 * hands the value or type to the controller or, for the variable behind a global variable's block,
 * to the project. The cells learn the result from the controller's dataChanged signal. Each row is
 * mapped to its variable through m_rows, so that list must keep the order of the table's rows.
 */
#include "tolvane/sdf/unitdialog/StateWidgetTableDelegate.h"

#include "orvogen/device/model/VariableDevice.h"
#include "orvogen/sdf/Actor.h"
#include "orvoutil/Log.h"
#include "plugin/gui/widgets/ValueEdit.h"
#include "tolvane/project/GlobalVariable.h"
#include "tolvane/project/actions/SetGlobalVariableValue.h"
#include "tolvane/project/actions/SetVariableType.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/model/VariableItem.h"
#include "tolvane/sdf/model/actions/SetData.h"
#include "util/InQuotes.h"
#include "zeb/core/variant/Converter.h"

#include <QComboBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QTableWidget>

namespace tolvane::sdf::unitdialog {

namespace {

constexpr int valueColumn = 0;

// The name alone does not decide, since a variable of another block may be called the same;
// globalVariableOf() also checks the block's device.
bool isGlobalVariableValue(const QString& variableName) {
    return variableName == QLatin1String("value") || variableName == QLatin1String("new_value");
}

} // namespace

StateWidgetTableDelegate::StateWidgetTableDelegate(std::shared_ptr<model::Model> controller,
                                                   model::ModelIndexList rows, QTableWidget* table)
    : QItemDelegate(table), m_controller(std::move(controller)), m_rows(std::move(rows)) {}

// The value editor starts empty, and setEditorData() fills it. Its signals are connected here
// because it commits on each announced value and closes on lost focus, while the list of types is
// left to the view's usual handling.
QWidget* StateWidgetTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                const QModelIndex& index) const {
    if (index.column() != valueColumn)
        return new QComboBox(parent);
    const QString typeName = m_controller->data(m_rows.at(index.row()), model::TypeName).toString();
    auto* editor =
        new ::plugin::gui::widgets::ValueEdit(zeb::core::variant::Variant(), typeName, true, true, parent);
    connect(editor, &::plugin::gui::widgets::ValueEdit::valueChanged, this,
            &StateWidgetTableDelegate::on_valueChanged);
    connect(editor, &::plugin::gui::widgets::ValueEdit::lostFocus, this,
            &StateWidgetTableDelegate::on_lostFocus);
    return editor;
}

void StateWidgetTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const model::ModelIndex& variable = m_rows.at(index.row());
    const QString typeName = m_controller->data(variable, model::TypeName).toString();
    if (auto* valueEdit = qobject_cast<::plugin::gui::widgets::ValueEdit*>(editor)) {
        // Filling the editor is no edit of the user's.
        const QSignalBlocker filling(valueEdit);
        // Without the blocker, valueChanged would pass through on_valueChanged() and commitData
        // and come back as a write.
        valueEdit->update(
            m_controller->data(variable, model::ValueRefresh).value<zeb::core::variant::Variant>(), typeName,
            true);
        return;
    }
    auto* types = static_cast<QComboBox*>(editor);
    // The view can call this again for an open editor when the cell's data changes, so the types
    // are added just once. A type name that is not in the list gives -1, which leaves the list
    // without a choice.
    if (types->count() == 0)
        types->addItems(m_controller->data(variable, model::AvailableTypes).toStringList());
    types->setCurrentIndex(types->findText(typeName, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// The edit of a user's action: a refusal of the core is logged, never thrown
// into the event loop.
void StateWidgetTableDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                            const QModelIndex& index) const {
    const model::ModelIndex& variable = m_rows.at(index.row());
    try {
        // The kind of editor tells the column: whatever is not a ValueEdit is the list of types
        // that createEditor() made.
        if (auto* valueEdit = qobject_cast<::plugin::gui::widgets::ValueEdit*>(editor))
            writeValue(variable, valueEdit->getValue());
        else
            writeType(variable, static_cast<QComboBox*>(editor)->currentText());
    } catch (const std::exception& error) {
        orvoutil::Log::singleton() << orvoutil::Log::Error << "Could not set "
                                   << util::inQuotes(
                                          m_controller->data(variable, model::Name).toString().toStdString())
                                   << " of actor " << util::inQuotes(blockNameOf(variable)) << ": "
                                   << error.what() << '\n';
    }
}

void StateWidgetTableDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                    const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

// Works only when called through the signal, because sender() is what names the editor to commit.
void StateWidgetTableDelegate::on_valueChanged(const zeb::core::variant::Variant&) {
    emit commitData(qobject_cast<QWidget*>(sender()));
}

// A field tells that it lost the focus before it delivers the value it was
// left with: the editor closes once that value is written.
void StateWidgetTableDelegate::on_lostFocus() {
    // The editor may be deleted before the queued call runs; the guarded pointer is null then and
    // nothing is closed.
    const QPointer<QWidget> editor = qobject_cast<QWidget*>(sender());
    QMetaObject::invokeMethod(
        this,
        [this, editor] {
            if (editor)
                emit closeEditor(editor);
        },
        Qt::QueuedConnection);
}

std::string StateWidgetTableDelegate::blockNameOf(const model::ModelIndex& variable) const {
    return m_controller
        ->data(m_controller->data(variable, model::Block).value<model::ModelIndex>(), model::Name)
        .toString()
        .toStdString();
}

// Finds the global variable a row stands for, or returns null for an ordinary variable. The
// variable must have one of the two names and its block must sit on a VariableDevice; the block's
// name is then the name of the global variable. A block without a device fails the cast and counts
// as ordinary.
tolvane::project::GlobalVariablePtr
StateWidgetTableDelegate::globalVariableOf(const model::ModelIndex& variable) const {
    if (!isGlobalVariableValue(m_controller->data(variable, model::Name).toString()))
        return {};
    const auto block = std::dynamic_pointer_cast<model::ActorItem>(
        m_controller->modelItem(m_controller->data(variable, model::Block).value<model::ModelIndex>()));
    if (!block ||
        !dynamic_cast<const orvogen::device::model::VariableDevice*>(block->actor()->getDeviceInstance()))
        return {};
    return m_controller->project()->getGlobalVariable(block->data(model::Name).toString());
}

// An editor announces its value also when it opens and when the user leaves
// it unchanged: only a value that differs from the one held is an edit.
bool StateWidgetTableDelegate::isHeldValue(const QString& held, const zeb::core::variant::Variant& value,
                                           const QString& typeName) {
    // Both sides are compared as text in the variable's own type, so different spellings of one
    // value match. If \"5\" is held, an entry that converts to \"5\" is no edit, while one that
    // converts to \"6\" is. An empty conversion never matches and is passed on to be written.
    const zeb::core::variant::Variant converted =
        zeb::core::variant::Converter::singleton().convert(value, typeName.toStdString());
    return !converted.isEmpty() && held == QString::fromStdString(converted.toString());
}

// A global variable is changed by an action pushed to the project, any other by its own item. The
// early return keeps a global variable's value from being written to the block's variable as well,
// even when it is unchanged.
void StateWidgetTableDelegate::writeValue(const model::ModelIndex& variable,
                                          const zeb::core::variant::Variant& value) const {
    if (const auto global = globalVariableOf(variable)) {
        if (!isHeldValue(global->valueText(), value, global->typeName()))
            m_controller->project()->push(
                new tolvane::project::actions::SetGlobalVariableValue(global, value));
        return;
    }
    const auto item = std::dynamic_pointer_cast<model::VariableItem>(m_controller->modelItem(variable));
    if (item && !isHeldValue(item->data(model::ValueText).toString(), value, item->typeName()))
        item->setValue(value);
}

// Choosing the type already held pushes no action. The type of a global variable is changed in the
// project, that of any other variable through the controller.
void StateWidgetTableDelegate::writeType(const model::ModelIndex& variable, const QString& typeName) const {
    if (typeName == m_controller->data(variable, model::TypeName).toString())
        return;
    if (const auto global = globalVariableOf(variable)) {
        m_controller->project()->push(new tolvane::project::actions::SetVariableType(global, typeName));
        return;
    }
    // The three names are put in by a single call, so a \"%2\" inside a variable's name is not
    // taken for a placeholder.
    const QString text = tr("Set type of \"%1\" to \"%2\" in \"%3\".")
                             .arg(m_controller->data(variable, model::Name).toString(), typeName,
                                  m_controller->data(model::ModelIndex(), model::Name).toString());
    m_controller->push(new model::actions::SetData(m_controller.get(), m_controller->modelItem(variable),
                                                   typeName, model::TypeName, text));
}

} // namespace tolvane::sdf::unitdialog
