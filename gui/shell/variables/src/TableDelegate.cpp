/*
 * Gives each column of the variable table its editor and carries the result to the project. For an
 * edit the view calls createEditor(), then setEditorData() to fill the widget, then setModelData()
 * to commit it. The value column has three kinds of editor, chosen by the type's name; the later
 * steps tell them apart by the widget's class, so createValueEditor() and the two chains of casts
 * must agree. The item model itself is not written here, since it follows the project's signals.
 */
#include "tolvane/variablemanager/TableDelegate.h"

#include "orvogen/model/TypeRegistry.h"
#include "tolvane/gui/CreateVariableDialog.h"
#include "tolvane/project/GlobalVariable.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/actions/SetVariableType.h"
#include "tolvane/variablemanager/Model.h"
#include "tolvane/variablemanager/NameValidator.h"
#include "zeb/core/variant/Converter.h"
#include "zeb/core/variant/Serializer.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QSpinBox>
#include <array>

namespace tolvane::variablemanager {

namespace {

// A type name with the bounds of its spin box, both included.
struct IntegerRange {
    const char* typeName;
    int minimum;
    int maximum;
};

// The spin boxes hold an int: the wide types are bounded by ten million.
constexpr std::array<IntegerRange, 8> integerRanges{{
    {"int8", -128, 127},
    {"uint8", 0, 255},
    {"int16", -32768, 32767},
    {"uint16", 0, 65535},
    {"int32", -10000000, 10000000},
    {"uint32", 0, 10000000},
    {"int64", -10000000, 10000000},
    {"uint64", 0, 10000000},
}};

// The name must match exactly: int8 gives the entry from -128 to 127, float gives null. The
// entries are static, so the pointer stays valid.
const IntegerRange* integerRangeOf(const QString& typeName) {
    for (const IntegerRange& range : integerRanges)
        if (typeName == QLatin1String(range.typeName))
            return &range;
    return nullptr;
}

bool isRealType(const QString& typeName) {
    return typeName == QLatin1String("float") || typeName == QLatin1String("double");
}

// The place of "true" in the bool editor; it has to fit the order in which createValueEditor()
// adds the two items.
constexpr int trueIndex = 0;

} // namespace

TableDelegate::TableDelegate(QObject* parent, Model& model)
    : QItemDelegate(parent), m_model(model), m_realValidator(new QDoubleValidator(this)) {
    m_realValidator->setNotation(QDoubleValidator::StandardNotation);
}

QWidget* TableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const {
    const project::GlobalVariablePtr variable = m_model.variable(index.row());
    switch (index.column()) {
    case Model::NameColumn: {
        auto* editor = new QLineEdit(parent);
        // The editor is the validator's parent, so both are deleted together. The names in use are
        // collected now, at the start of the edit.
        editor->setValidator(new NameValidator(m_model.project(), variable, editor));
        return editor;
    }
    case Model::TypeColumn:
        return new QComboBox(parent);
    case Model::ValueColumn:
        // With a null result the view opens no editor.
        return variable ? createValueEditor(parent, variable->typeName()) : nullptr;
    default:
        return nullptr;
    }
}

QWidget* TableDelegate::createValueEditor(QWidget* parent, const QString& typeName) const {
    if (const IntegerRange* range = integerRangeOf(typeName)) {
        auto* editor = new QSpinBox(parent);
        // The spin box clamps whatever it is given: for uint8, 300 becomes 255.
        editor->setRange(range->minimum, range->maximum);
        return editor;
    }
    if (typeName == QLatin1String("bool")) {
        auto* editor = new QComboBox(parent);
        editor->addItems({QStringLiteral("true"), QStringLiteral("false")});
        return editor;
    }
    // Types other than the listed integers, bool, float and double get a plain text field, whose
    // text is checked only on commit.
    auto* editor = new QLineEdit(parent);
    // One validator, owned by the delegate, serves all floating-point fields.
    if (isRealType(typeName))
        editor->setValidator(m_realValidator);
    return editor;
}

void TableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const project::GlobalVariablePtr variable = m_model.variable(index.row());
    if (!variable)
        return;
    switch (index.column()) {
    case Model::NameColumn:
        static_cast<QLineEdit*>(editor)->setText(variable->name());
        break;
    case Model::TypeColumn: {
        auto* types = static_cast<QComboBox*>(editor);
        // The view can call this again for an open editor when the data changes, and the entries
        // must not be added twice.
        if (types->count() == 0)
            types->addItems(gui::primitiveTypeNames());
        // findText() gives -1 for a type that is not in the list, and the box then shows no
        // choice.
        types->setCurrentIndex(
            types->findText(variable->typeName(), Qt::MatchExactly | Qt::MatchCaseSensitive));
        break;
    }
    case Model::ValueColumn:
        if (auto* spinBox = qobject_cast<QSpinBox*>(editor))
            spinBox->setValue(variable->value().toInt());
        else if (auto* choice = qobject_cast<QComboBox*>(editor))
            choice->setCurrentIndex(
                zeb::core::variant::Converter::singleton().toBool(variable->value()) ? trueIndex : 1);
        else
            static_cast<QLineEdit*>(editor)->setText(variable->valueText());
        break;
    default:
        break;
    }
}

void TableDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    const project::GlobalVariablePtr variable = m_model.variable(index.row());
    if (!variable)
        return;
    using zeb::core::variant::Variant;
    const std::string typeName = variable->typeName().toStdString();
    switch (index.column()) {
    case Model::NameColumn: {
        auto* field = static_cast<QLineEdit*>(editor);
        // A copy, because validate() takes a string that it may modify.
        QString text = field->text();
        int position = 0;
        // The validator lets an unacceptable name stand in the field, so the text is tested again
        // here. Such a name is dropped, and an unchanged one causes no rename.
        if (text != variable->name() &&
            field->validator()->validate(text, position) == QValidator::Acceptable)
            variable->rename(text);
        break;
    }
    case Model::TypeColumn:
        m_model.project().push(
            new project::actions::SetVariableType(variable, static_cast<QComboBox*>(editor)->currentText()));
        break;
    case Model::ValueColumn:
        if (auto* spinBox = qobject_cast<QSpinBox*>(editor)) {
            // Stored in the variable's own type, as a value read from a file is.
            variable->setValue(zeb::core::variant::Converter::singleton().convert(
                Variant::fromInt(spinBox->value()), typeName));
        } else if (auto* choice = qobject_cast<QComboBox*>(editor)) {
            // Index 0 stores true; index 1, or -1 for no choice, stores false.
            variable->setValue(Variant(choice->currentIndex() == trueIndex));
        } else {
            // A text that is no value of the type would store an empty value.
            bool ok = false;
            const Variant value = zeb::core::variant::Serializer::singleton().load(
                static_cast<QLineEdit*>(editor)->text().toStdString(), typeName, &ok);
            if (ok)
                variable->setValue(value);
        }
        break;
    default:
        break;
    }
}

void TableDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex&) const {
    // The editor covers exactly the rectangle of its cell.
    editor->setGeometry(option.rect);
}

} // namespace tolvane::variablemanager
