/*
 * Drives the global variable table as a user would: each test puts variables into the fixture's
 * project, builds a MainView on it, acts through the view, its buttons or its delegate, then
 * compares the model, the variables and the undo stack. Most edits go through editCell, which
 * needs no visible window; the tests that type into the table or measure its layout show the view
 * first. Rows are in name order, so a row number in a test follows from the names it added.
 * Variables made with add() do not count on the undo stack, so the expected counts cover only the
 * edits under test.
 */
#include "VariableTableFixture.h"
#include "tolvane/variablemanager/MainView.h"
#include "tolvane/variablemanager/Model.h"
#include "tolvane/variablemanager/NameValidator.h"
#include "tolvane/variablemanager/TableDelegate.h"
#include "tolvane/variablemanager/Window.h"
#include "zeb_qt_testing/Application.h"
#include "zeb_qt_testing/ModalDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

using tolvane::project::GlobalVariablePtr;
using tolvane::project::Project;
using tolvane::variablemanager::MainView;
using tolvane::variablemanager::Model;
using tolvane::variablemanager::NameValidator;
using zeb::core::variant::Variant;

class VariableTable : public variable_table_testing::VariableTableTest {
protected:
    // Reads what the table displays, top to bottom, so one comparison checks the row order and the
    // number of rows together with the texts.
    QStringList column(const Model& model, int column) const {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, column).data().toString();
        return texts;
    }

    // Runs an editor of the cell as the view does: made, filled, changed by
    // `edit`, and handed back.
    template <class Editor, class Edit> void editCell(MainView& view, int row, int column, Edit edit) {
        // The row is looked up when the call is made, so after a rename or an insertion the same
        // number can mean another variable.
        const QModelIndex index = view.model()->index(row, column);
        auto* delegate = view.view()->itemDelegate();
        // The view is the editor's parent, but the pointer deletes it at the end of the call,
        // before the view goes; Qt then takes it off the parent's list of children.
        std::unique_ptr<QWidget> editor(delegate->createEditor(&view, QStyleOptionViewItem(), index));
        // A failed assertion leaves only this helper, and the calling test runs on with its cell
        // unedited.
        ASSERT_TRUE(qobject_cast<Editor*>(editor.get()));
        delegate->setEditorData(editor.get(), index);
        edit(static_cast<Editor&>(*editor));
        // Called directly, this commits at once, so callers can check the result without running
        // the event loop.
        delegate->setModelData(editor.get(), view.model(), index);
    }
};

TEST_F(VariableTable, ListsTheVariablesSortedByNameAndFollowsRenames) {
    add("b", "int16");
    // The view is made while only "b" exists: "b" checks the initial filling, "a" and "c" that
    // later additions are inserted in their sorted places.
    MainView view(m_project);
    const GlobalVariablePtr a = add("a", "double");
    add("c", "bool");
    // Written to the variable itself and not through the table; the Value column has to show it
    // all the same.
    a->orvogenVariable()->write(Variant::fromDouble(2.5));
    const Model& model = *view.model();
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(column(model, Model::NameColumn), QStringList({"a", "b", "c"}));
    EXPECT_EQ(column(model, Model::TypeColumn), QStringList({"double", "int16", "bool"}));
    EXPECT_EQ(column(model, Model::ValueColumn).first(), "2.5");

    // The renamed variable moves from the first row to the last, and undoing the rename moves it
    // back.
    a->rename("z");
    EXPECT_EQ(column(model, Model::NameColumn), QStringList({"b", "c", "z"}));
    EXPECT_EQ(model.variable(2), a);
    stack().undo();
    EXPECT_EQ(column(model, Model::NameColumn), QStringList({"a", "b", "c"}));
    m_core->removeGlobalVariable("b");
    EXPECT_EQ(column(model, Model::NameColumn), QStringList({"a", "c"}));
    // Two rows are left, so row 2 is past the end and gives a null pointer.
    EXPECT_FALSE(model.variable(2));
}

TEST_F(VariableTable, ARunningProgramLocksValuesAndADebuggingRunEverything) {
    add("v", "int16");
    MainView view(m_project);
    const Model& model = *view.model();
    // Fetches the item on each call, so it reports the state after the latest change of mode.
    auto enabled = [&model](int column) { return model.item(0, column)->isEnabled(); };
    // A simulation locks the value but leaves the name editable and adding possible; debugging
    // locks these as well, and editing mode releases them.
    m_project.setMode(Project::SimulationMode);
    EXPECT_TRUE(enabled(Model::NameColumn));
    EXPECT_FALSE(enabled(Model::ValueColumn));
    EXPECT_TRUE(view.addButton()->isEnabled());
    m_project.setMode(Project::DebuggingMode);
    EXPECT_FALSE(enabled(Model::NameColumn));
    EXPECT_FALSE(view.addButton()->isEnabled());
    EXPECT_FALSE(view.removeButton()->isEnabled());
    m_project.setMode(Project::EditingMode);
    EXPECT_TRUE(enabled(Model::NameColumn));
    EXPECT_TRUE(enabled(Model::ValueColumn));
    // An unused variable's type can be chosen.
    EXPECT_EQ(model.item(0, Model::TypeColumn)->flags(),
              Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
}

// One variable type and the editor expected for it; the two limits are read for "spin" only, so
// the other cases leave them at 0.
struct ValueEditorCase {
    const char* type;
    // "spin", "real", "bool" or "text".
    const char* editor;
    int minimum = 0;
    int maximum = 0;
};

class ValueEditor : public VariableTable, public ::testing::WithParamInterface<ValueEditorCase> {};

TEST_P(ValueEditor, SuitsTheVariablesType) {
    const ValueEditorCase& expected = GetParam();
    add("v", expected.type);
    MainView view(m_project);
    const QModelIndex index = view.model()->index(0, Model::ValueColumn);
    std::unique_ptr<QWidget> editor(
        view.view()->itemDelegate()->createEditor(&view, QStyleOptionViewItem(), index));
    const std::string kind = expected.editor;
    if (kind == "spin") {
        auto* spinBox = qobject_cast<QSpinBox*>(editor.get());
        ASSERT_TRUE(spinBox);
        EXPECT_EQ(spinBox->minimum(), expected.minimum);
        EXPECT_EQ(spinBox->maximum(), expected.maximum);
    } else if (kind == "bool") {
        auto* choice = qobject_cast<QComboBox*>(editor.get());
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->itemText(0), "true");
        EXPECT_EQ(choice->itemText(1), "false");
    } else {
        auto* field = qobject_cast<QLineEdit*>(editor.get());
        ASSERT_TRUE(field);
        const auto* real = qobject_cast<const QDoubleValidator*>(field->validator());
        // Both directions are checked: a "real" field must have the double validator, and a "text"
        // field must not, or it would hold back ordinary text.
        EXPECT_EQ(real != nullptr, kind == "real");
        if (real) {
            EXPECT_EQ(real->notation(), QDoubleValidator::StandardNotation);
        }
    }
}

// The 8 and 16 bit types get their full range. The 32 and 64 bit types stop at 10000000 either
// way, or at 0 below when unsigned; a QSpinBox counts in int, which could not hold the whole range
// of uint32, int64 or uint64. The last argument names each case after its type.
INSTANTIATE_TEST_SUITE_P(Types, ValueEditor,
                         ::testing::Values(ValueEditorCase{"int8", "spin", -128, 127},
                                           ValueEditorCase{"uint8", "spin", 0, 255},
                                           ValueEditorCase{"int16", "spin", -32768, 32767},
                                           ValueEditorCase{"uint16", "spin", 0, 65535},
                                           ValueEditorCase{"int32", "spin", -10000000, 10000000},
                                           ValueEditorCase{"uint32", "spin", 0, 10000000},
                                           ValueEditorCase{"int64", "spin", -10000000, 10000000},
                                           ValueEditorCase{"uint64", "spin", 0, 10000000},
                                           ValueEditorCase{"float", "real"},
                                           ValueEditorCase{"double", "real"}, ValueEditorCase{"bool", "bool"},
                                           ValueEditorCase{"string", "text"}),
                         [](const auto& info) { return std::string(info.param.type); });

// Typed into the table's own editor: the spin box takes no digit that
// leaves the type's range, and Return hands the value to an undo command.
TEST_F(VariableTable, AValueTypedIntoTheTableIsSetThroughTheUndoStack) {
    const GlobalVariablePtr variable = add("v", "int8");
    MainView view(m_project);
    view.show();
    QApplication::setActiveWindow(&view);
    // The editor is opened only once the window is active, so that it can take the keyboard focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    const QModelIndex index = view.model()->index(0, Model::ValueColumn);
    view.view()->setCurrentIndex(index);
    view.view()->edit(index);
    // The table makes its editor as a descendant of itself, and with one cell being edited this is
    // the only spin box to find there.
    auto* editor = view.view()->findChild<QSpinBox*>();
    ASSERT_TRUE(editor);
    // Selects the "0" already in the field, so that the typed text replaces it and is not added to
    // it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // "-", "-3" and "-30" can be typed within -128 to 127; the last 0 would make -300 and is
    // dropped, which leaves -30.
    QTest::keyClicks(editor, "-300");
    EXPECT_EQ(editor->value(), -30);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits through a queued call.
    QCoreApplication::processEvents();
    // The four keystrokes make one command, pushed on commit, so a single undo brings back the
    // initial 0.
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(variable->valueText(), "-30");
    EXPECT_EQ(view.model()->index(0, Model::ValueColumn).data().toString(), "-30");
    stack().undo();
    EXPECT_EQ(variable->valueText(), "0");
}

TEST_F(VariableTable, ValuesOfEveryEditorKindReachTheVariable) {
    const GlobalVariablePtr flag = add("flag", "bool");
    const GlobalVariablePtr real = add("real", "double");
    const GlobalVariablePtr text = add("text", "string");
    const GlobalVariablePtr wide = add("wide", "uint32");
    MainView view(m_project);
    // Rows 0 to 3 are flag, real, text and wide, in name order. The new flag starts at entry 1,
    // "false", so choosing entry 0 is a real change to "true".
    editCell<QComboBox>(view, 0, Model::ValueColumn, [](QComboBox& choice) {
        EXPECT_EQ(choice.currentIndex(), 1);
        choice.setCurrentIndex(0);
    });
    editCell<QLineEdit>(view, 1, Model::ValueColumn, [](QLineEdit& field) { field.setText("-1.25"); });
    editCell<QLineEdit>(view, 2, Model::ValueColumn,
                        [](QLineEdit& field) { field.setText("Gr\u00fc\u00dfe"); });
    // The upper limit of the uint32 editor itself; setValue() would cut anything larger down to
    // it.
    editCell<QSpinBox>(view, 3, Model::ValueColumn, [](QSpinBox& spinBox) { spinBox.setValue(10000000); });
    // One command for each of the four edits.
    EXPECT_EQ(stack().count(), 4);
    EXPECT_EQ(flag->valueText(), "true");
    EXPECT_EQ(real->valueText(), "-1.25");
    EXPECT_EQ(text->valueText(), "Gr\u00fc\u00dfe");
    EXPECT_EQ(wide->valueText(), "10000000");
    // Kept in the variable's own type, as a project file holds it.
    EXPECT_EQ(wide->orvogenVariable()->read().typeName(), "uint32");
}

// A text that is no value of the type changes nothing: the variable keeps
// its value and no command is pushed.
TEST_F(VariableTable, ATextThatIsNoValueOfTheTypeIsNotTaken) {
    const GlobalVariablePtr real = add("real", "float");
    real->orvogenVariable()->write(Variant::fromFloat(1.5F));
    MainView view(m_project);
    // setText() bypasses the field's validator, so "1.2.3" gets as far as setModelData(), and the
    // refusal has to come from there.
    editCell<QLineEdit>(view, 0, Model::ValueColumn, [](QLineEdit& field) { field.setText("1.2.3"); });
    EXPECT_EQ(stack().count(), 0);
    // 1.5 has an exact float representation, so its text can be compared without rounding.
    EXPECT_EQ(real->valueText(), "1.5");
}

TEST_F(VariableTable, RenamesOnlyToAFreeValidName) {
    const GlobalVariablePtr a = add("a", "int16");
    add("b", "int16");
    MainView view(m_project);
    // In turn: the variable's present name, a name in use, a name starting with a digit, and no
    // name. The first is valid but changes nothing, so it must not add a command either.
    for (const char* refused : {"a", "b", "1x", ""})
        editCell<QLineEdit>(view, 0, Model::NameColumn,
                            [refused](QLineEdit& field) { field.setText(refused); });
    EXPECT_EQ(stack().count(), 0);
    editCell<QLineEdit>(view, 0, Model::NameColumn, [](QLineEdit& field) { field.setText("c_2"); });
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(a->name(), "c_2");
}

// Choosing the type again, even unchanged, is one step of the history.
TEST_F(VariableTable, TheTypeEditorListsThePrimitiveTypesAndPushesItsChoice) {
    add("v", "int16");
    MainView view(m_project);
    // The function only looks at the list and leaves int16 selected; handing the editor back still
    // counts as a choice, unlike a name left unchanged.
    editCell<QComboBox>(view, 0, Model::TypeColumn, [](QComboBox& types) {
        EXPECT_EQ(types.currentText(), "int16");
        for (const char* type : {"bool", "int8", "uint64", "float", "double", "string"})
            EXPECT_GE(types.findText(type), 0) << type;
    });
    EXPECT_EQ(stack().count(), 1);
}

// A text for the name field and the state the validator must give it.
struct NameCase {
    const char* input;
    QValidator::State state;
};

class VariableNames : public VariableTable, public ::testing::WithParamInterface<NameCase> {};

// The variable "own" is renamed while "used" exists.
TEST_P(VariableNames, AreCNamesNoOtherVariableHolds) {
    const GlobalVariablePtr own = add("own", "int16");
    add("used", "int16");
    const NameValidator validator(m_project, own);
    // validate() takes the text and the cursor position by non-const reference, so both have to be
    // variables.
    QString input = QString::fromUtf8(GetParam().input);
    int position = 0;
    EXPECT_EQ(validator.validate(input, position), GetParam().state) << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VariableNames,
    ::testing::Values(NameCase{"own", QValidator::Acceptable}, NameCase{"used", QValidator::Intermediate},
                      NameCase{"Used", QValidator::Acceptable}, NameCase{"_x9", QValidator::Acceptable},
                      NameCase{"9x", QValidator::Intermediate}, NameCase{"", QValidator::Intermediate},
                      NameCase{"a b", QValidator::Intermediate}, NameCase{"\u00e4", QValidator::Intermediate},
                      NameCase{"a\nb", QValidator::Intermediate}));

TEST_F(VariableTable, RemovesTheSelectedUnusedVariableThroughTheProject) {
    add("a", "int16");
    add("b", "int16");
    MainView view(m_project);
    // With no row selected there is nothing to remove.
    EXPECT_FALSE(view.removeButton()->isEnabled());
    const QModelIndex second = view.model()->index(1, Model::NameColumn);
    view.view()->setCurrentIndex(second);
    // Clicks are sent to the viewport, whose coordinates visualRect() uses; the middle of the cell
    // is sure to hit row 1, which is "b".
    QTest::mouseClick(view.view()->viewport(), Qt::LeftButton, {}, view.view()->visualRect(second).center());
    ASSERT_TRUE(view.removeButton()->isEnabled());
    QTest::mouseClick(view.removeButton(), Qt::LeftButton);
    // The project must have lost the variable, not just the table its row; undo then brings the
    // row back.
    EXPECT_EQ(m_project.globalVariableNames(), QStringList({"a"}));
    EXPECT_EQ(view.model()->rowCount(), 1);
    stack().undo();
    EXPECT_EQ(view.model()->rowCount(), 2);
}

// "Add..." opens the project's name dialog; the name typed there becomes a
// new int16 row.
TEST_F(VariableTable, AddAsksForTheNameOfANewVariable) {
    add("used", "bool");
    MainView view(m_project);
    view.show();
    QString title;
    QStringList typed{"used", "fresh"};
    // Has to exist before the clicks on "Add...", since it answers the dialogs they open. It works
    // on title and typed by reference, so both are declared ahead of it and outlive it.
    const zeb_qt_testing::ModalDialogs dialogs([&](QDialog& dialog) {
        title = dialog.windowTitle();
        auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // The first dialog gets "used", the second "fresh".
        QTest::keyClicks(dialog.findChild<QLineEdit*>(), typed.takeFirst());
        // The taken name is expected to leave OK disabled, so that dialog is cancelled; with
        // "fresh" OK is enabled and gets the click.
        QTest::mouseClick(
            ok->isEnabled() ? ok : dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
            Qt::LeftButton);
    });
    QTest::mouseClick(view.addButton(), Qt::LeftButton);
    EXPECT_EQ(view.model()->rowCount(), 1) << "a taken name is not taken";
    QTest::mouseClick(view.addButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.shown(), (QStringList{"tolvane::gui::RenameDialog", "tolvane::gui::RenameDialog"}));
    EXPECT_TRUE(dialogs.leftOpen().isEmpty());
    EXPECT_EQ(title, "Add variable");
    // The new variable is sorted in before "used" and not appended at the end.
    EXPECT_EQ(column(*view.model(), Model::NameColumn), QStringList({"fresh", "used"}));
    EXPECT_EQ(view.model()->index(0, Model::TypeColumn).data().toString(), "int16");
    stack().undo();
    EXPECT_EQ(column(*view.model(), Model::NameColumn), QStringList({"used"}));
}

TEST_F(VariableTable, SpeaksTheUsersLanguage) {
    MainView view(m_project);
    // The language changes while the view exists, so its button and headings have to be translated
    // again in place; switching back checks the same in the other direction.
    zeb_qt_testing::useLanguage("de");
    EXPECT_EQ(view.addButton()->text(), QString::fromUtf8("Hinzuf\u00fcgen..."));
    EXPECT_EQ(view.model()->headerData(Model::ValueColumn, Qt::Horizontal).toString(), "Wert");
    zeb_qt_testing::useLanguage("en");
    EXPECT_EQ(view.removeButton()->text(), "Remove");
}

// Beside the chart the table has about a quarter of the window: every column
// shows its heading whole, without a scroll bar.
TEST_F(VariableTable, EveryHeadingIsShownWholeBesideTheChart) {
    add("speed", "double")->orvogenVariable()->write(Variant::fromDouble(12.75));
    add("label", "string")->orvogenVariable()->write(Variant("Station 1"));
    MainView view(m_project);
    view.resize(255, 300);
    view.show();
    // Sizes are read only once the window is exposed, when the columns have been laid out for the
    // width of 255.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTableView* table = view.view();
    const QHeaderView& header = *table->horizontalHeader();
    // A maximum of 0 means there is nothing to scroll to: the columns together fit the viewport.
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
    for (int column = 0; column < header.count(); ++column) {
        const QString heading = view.model()->headerData(column, Qt::Horizontal).toString();
        // The right edge of each column must lie within the header, so none is cut off at the
        // side.
        EXPECT_LE(header.sectionViewportPosition(column) + header.sectionSize(column), header.width())
            << heading.toStdString();
        // The column must be at least as wide as its heading's text in the header's font.
        EXPECT_GE(header.sectionSize(column), header.fontMetrics().horizontalAdvance(heading))
            << heading.toStdString();
    }
    zeb_qt_testing::saveScreenshot(view, "variable_table_beside_chart");
}

// Checks the window's object name and title; the picture is saved for viewing and compared with
// nothing here.
TEST_F(VariableTable, ScreenshotOfTheTableInItsWindow) {
    add("speed", "double")->orvogenVariable()->write(Variant::fromDouble(12.75));
    add("counter", "uint16")->orvogenVariable()->write(Variant::fromUInt16(42));
    add("enabled", "bool")->orvogenVariable()->write(Variant(true));
    add("label", "string")->orvogenVariable()->write(Variant("Station 1"));
    tolvane::variablemanager::Window window(nullptr, m_project);
    EXPECT_EQ(window.objectName(), "VariableManagerWindow");
    EXPECT_EQ(window.windowTitle(), "Variable manager");
    window.resize(360, 220);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    zeb_qt_testing::saveScreenshot(window, "variable_table");
}

} // namespace
