#include "DialogFixtures.h"
#include "orvogen/model/GlobalVariable.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "tolvane/project/Execution.h"
#include "tolvane/project/GlobalVariable.h"
#include "zeb_qt_testing/Application.h"

#include <QComboBox>
#include <QHeaderView>
#include <thread>

namespace {

using namespace dialog_testing;
using plugin::gui::widgets::ValueEdit;
using tolvane::project::settings::Skill;
using tolvane::sdf::model::ModelIndex;
using tolvane::sdf::model::ModelIndexList;

class BlockTables : public BlockDialogTest {};

// A PID controller has four inputs, one output and four state variables of
// several types; the rows are named by the variables' descriptions.
TEST_F(BlockTables, ShowTheInputsOutputsAndStateVariablesOfABlock) {
    const auto pid = addBlock("PXR Discrete PID Controller");
    StateWidget tables(controller, pid->index(), nullptr);
    EXPECT_EQ(tabTexts(tables), (QStringList{"Inputs", "Outputs", "Internal state"}));
    EXPECT_EQ(tables.tabPosition(), QTabWidget::South);

    StateWidgetTable& inputs = *tableOn(tables, QStringLiteral("Inputs"));
    ASSERT_EQ(inputs.rowCount(), 4);
    EXPECT_EQ(inputs.verticalHeaderItem(0)->text(), QStringLiteral("The control deviation."));
    EXPECT_EQ(inputs.verticalHeaderItem(1)->toolTip(), QStringLiteral("pcoefficient"));
    EXPECT_EQ(columnTexts(inputs, 0), (QStringList{"0", "1", "0", "0"}));
    EXPECT_EQ(columnTexts(inputs, 1), (QStringList{"float", "float", "float", "float"}));
    EXPECT_TRUE(isEditable(*inputs.item(0, 0)));
    EXPECT_FALSE(isEditable(*inputs.item(0, 1))) << "a plain type offers no choice";
    EXPECT_EQ(inputs.rowHeight(0), 18);
    EXPECT_EQ(inputs.selectionMode(), QAbstractItemView::NoSelection);

    StateWidgetTable& outputs = *tableOn(tables, QStringLiteral("Outputs"));
    EXPECT_EQ(outputs.rowCount(), 1);
    EXPECT_EQ(outputs.verticalHeaderItem(0)->toolTip(), QStringLiteral("result"));

    StateWidgetTable& state = *tableOn(tables, QStringLiteral("Internal state"));
    ASSERT_EQ(state.rowCount(), 4);
    EXPECT_EQ(columnTexts(state, 1), (QStringList{"float", "float", "bool", "uint32"}));
    EXPECT_EQ(state.item(2, 0)->text(), QStringLiteral("true"));
}

// The rows' descriptions can be longer than a table's usual width: tables
// given the size they ask for show every column whole beside them.
TEST_F(BlockTables, AskForRoomForTheDescriptionsAndEveryColumn) {
    for (const char* type : {"PXR Discrete PID Controller", "ZEB GmbH Modulo", "HNT DeltaT"}) {
        SCOPED_TRACE(type);
        const auto block = addBlock(type);
        StateWidget tables(controller, block->index(), nullptr);
        tables.resize(tables.sizeHint());
        tables.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tables));
        for (int tab = 0; tab < tables.count(); ++tab) {
            tables.setCurrentIndex(tab);
            QCoreApplication::processEvents();
            auto& table = *qobject_cast<StateWidgetTable*>(tables.widget(tab));
            for (int column = 0; column < table.columnCount(); ++column)
                EXPECT_TRUE(table.viewport()->rect().contains(table.visualItemRect(table.item(0, column))))
                    << tables.tabText(tab).toStdString() << ", column " << column;
        }
    }
}

TEST_F(BlockTables, ABlockWithoutInputsHasNoInputTab) {
    const auto deltaT = addBlock("HNT DeltaT");
    StateWidget tables(controller, deltaT->index(), nullptr);
    EXPECT_EQ(tabTexts(tables), (QStringList{"Outputs", "Internal state"}));
}

TEST_F(BlockTables, FollowTheUsersLanguage) {
    const auto pid = addBlock("PXR Discrete PID Controller");
    StateWidget tables(controller, pid->index(), nullptr);
    zeb_qt_testing::useLanguage(QStringLiteral("de"));
    EXPECT_EQ(tabTexts(tables), (QStringList{"Eingänge", "Ausgänge", "Interner Zustand"}));
    StateWidgetTable& inputs = *qobject_cast<StateWidgetTable*>(tables.widget(0));
    EXPECT_EQ(inputs.horizontalHeaderItem(0)->text(), QStringLiteral("Wert"));
    EXPECT_EQ(inputs.horizontalHeaderItem(1)->text(), QStringLiteral("Typ"));
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
    EXPECT_EQ(tabTexts(tables), (QStringList{"Inputs", "Outputs", "Internal state"}));
}

struct SkillCase {
    int level;
    QStringList headers;
};

class TableColumns : public BlockDialogTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(TableColumns, ShowTheTypeOnlyAtTheAdvancedLevelsOfTheTypeSystem) {
    setSkills(GetParam().level);
    const auto block = addBlock("ZEB GmbH Absolute Value");
    StateWidgetTable table(controller, {block->inputIndex("in")}, nullptr);
    QStringList headers;
    for (int column = 0; column < table.columnCount(); ++column)
        headers << table.horizontalHeaderItem(column)->text();
    EXPECT_EQ(headers, GetParam().headers);
    EXPECT_TRUE(table.horizontalHeader()->stretchLastSection());
}

INSTANTIATE_TEST_SUITE_P(Levels, TableColumns,
                         ::testing::Values(SkillCase{Skill::SKILL_ANY, {"Value", "Type"}},
                                           SkillCase{Skill::SKILL_EASY, {"Value"}},
                                           SkillCase{Skill::SKILL_MEDIUM, {"Value"}},
                                           SkillCase{Skill::SKILL_ADVANCED, {"Value", "Type"}},
                                           SkillCase{15, {"Value", "Type"}}));

// The editors follow the variable's type: a list for a flag, an integer
// field for an unsigned counter.
TEST_F(BlockTables, EditEachVariableWithAnEditorOfItsType) {
    const auto pid = addBlock("PXR Discrete PID Controller");
    StateWidgetTable state(controller, pid->data(tolvane::sdf::model::StateVariables).value<ModelIndexList>(),
                           nullptr);
    showActive(state);
    auto* flag = openEditor<ValueEdit>(state, 2, 0);
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->type(), QStringLiteral("bool"));
    auto* stamp = openEditor<ValueEdit>(state, 3, 0);
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->type(), QStringLiteral("int"));
}

// A generic variable lists the types it may take; the type chosen narrows
// the range the value field accepts.
TEST_F(BlockTables, OfferTheTypesOfAGenericVariableAndTheRangeOfTheTypeChosen) {
    const auto constant = addBlock("ZEB GmbH Constant");
    StateWidgetTable inputs(controller, {constant->inputIndex("value")}, nullptr);
    showActive(inputs);
    auto* types = openEditor<QComboBox>(inputs, 0, 1);
    ASSERT_NE(types, nullptr);
    EXPECT_GT(types->count(), 5);
    EXPECT_EQ(types->currentText(), QStringLiteral("float"));

    chooseType(*types, QStringLiteral("int8"));
    ASSERT_EQ(inputs.item(0, 1)->text(), QStringLiteral("int8"));
    auto* value = openEditor<ValueEdit>(inputs, 0, 0);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->type(), QStringLiteral("int"));
    // Return takes the focus from an integer field before the field gives
    // its value: the value is written all the same.
    typeValue(*value, QStringLiteral("-129"));
    EXPECT_EQ(inputs.item(0, 0)->text(), QStringLiteral("-12")) << "the field refuses what leaves the range";
}

// Each value the user leaves the field with is one undoable edit of its own.
TEST_F(BlockTables, WriteEveryValueAtOnceAsOneUndoableEdit) {
    const auto pid = addBlock("PXR Discrete PID Controller");
    StateWidgetTable inputs(controller,
                            pid->data(tolvane::sdf::model::InputConnectors).value<ModelIndexList>(), nullptr);
    showActive(inputs);
    stack().clear();
    auto* editor = openEditor<ValueEdit>(inputs, 1, 0);
    ASSERT_NE(editor, nullptr);
    typeValue(*editor, QStringLiteral("2.5"));
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0),
              QStringLiteral("Set value of \"pcoefficient\" of \"%1\" to \"2.5\" in \"Main\".")
                  .arg(pid->data(tolvane::sdf::model::Name).toString()));
    EXPECT_EQ(stack().command(0)->id(), 31);
    EXPECT_EQ(inputs.item(1, 0)->text(), QStringLiteral("2.5"));

    editor = openEditor<ValueEdit>(inputs, 1, 0);
    ASSERT_NE(editor, nullptr);
    typeValue(*editor, QStringLiteral("3"));
    ASSERT_EQ(stack().count(), 2);
    EXPECT_EQ(inputs.item(1, 0)->text(), QStringLiteral("3"));

    stack().undo();
    EXPECT_EQ(inputs.item(1, 0)->text(), QStringLiteral("2.5"));
    stack().undo();
    EXPECT_EQ(inputs.item(1, 0)->text(), QStringLiteral("1"));
}

// Editors announce their value when they open and when they are left: an
// editor the user leaves unchanged changes nothing.
TEST_F(BlockTables, WriteNothingForAValueLeftUnchanged) {
    const auto pid = addBlock("PXR Discrete PID Controller");
    StateWidgetTable inputs(controller,
                            pid->data(tolvane::sdf::model::InputConnectors).value<ModelIndexList>(), nullptr);
    showActive(inputs);
    stack().clear();
    for (const char* typed : {"1", "1.0"}) {
        auto* editor = openEditor<ValueEdit>(inputs, 1, 0);
        ASSERT_NE(editor, nullptr);
        typeValue(*editor, QString::fromLatin1(typed));
    }
    openEditor<ValueEdit>(inputs, 2, 0);
    openEditor<ValueEdit>(inputs, 3, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(BlockTables, ChooseATypeAsOneUndoableEditThatNamesTheVariableTypeAndSubprogram) {
    const auto constant = addBlock("ZEB GmbH Constant");
    StateWidgetTable inputs(controller, {constant->inputIndex("value")}, nullptr);
    showActive(inputs);
    stack().clear();

    auto* types = openEditor<QComboBox>(inputs, 0, 1);
    ASSERT_NE(types, nullptr);
    chooseType(*types, QStringLiteral("float"));
    EXPECT_EQ(stack().count(), 0) << "the current type again changes nothing";

    types = openEditor<QComboBox>(inputs, 0, 1);
    ASSERT_NE(types, nullptr);
    chooseType(*types, QStringLiteral("int16"));
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Set type of \"value\" to \"int16\" in \"Main\"."));
    EXPECT_EQ(stack().command(0)->id(), 31);
    EXPECT_EQ(controller->data(constant->inputIndex("value"), tolvane::sdf::model::TypeName).toString(),
              QStringLiteral("int16"));
    EXPECT_EQ(inputs.item(0, 1)->text(), QStringLiteral("int16"));

    stack().undo();
    EXPECT_EQ(controller->data(constant->inputIndex("value"), tolvane::sdf::model::TypeName).toString(),
              QStringLiteral("float"));
    EXPECT_EQ(inputs.item(0, 1)->text(), QStringLiteral("float"));
}

// An input fed by a line takes its value from the line: its cell is greyed
// until the line goes.
TEST_F(BlockTables, GreyTheValueOfAnInputWhileALineFeedsIt) {
    const auto source = addBlock("ZEB GmbH Absolute Value");
    const auto target = addBlock("ZEB GmbH Absolute Value");
    StateWidgetTable inputs(controller, {target->inputIndex("in")}, nullptr);
    StateWidgetTable outputs(controller, {source->outputIndex("abs")}, nullptr);
    showActive(inputs);
    showActive(outputs);
    ASSERT_TRUE(isEditable(*inputs.item(0, 0)));

    const auto net = controller->addNet(&output(source, "abs"), &input(target, "in"));
    ASSERT_NE(net, nullptr);
    EXPECT_FALSE(isEditable(*inputs.item(0, 0)));
    EXPECT_TRUE(isEditable(*outputs.item(0, 0))) << "only inputs are fed";
    EXPECT_EQ(openEditor<ValueEdit>(inputs, 0, 0), nullptr);

    controller->removeNet(net);
    EXPECT_TRUE(isEditable(*inputs.item(0, 0)));
}

// A hidden table does not follow the controller; shown again, it reads
// what it missed.
TEST_F(BlockTables, FollowTheControllerOnlyWhileShown) {
    const auto pid = addBlock("PXR Discrete PID Controller");
    StateWidgetTable inputs(controller, {pid->inputIndex("pcoefficient")}, nullptr);
    showActive(inputs);
    inputs.hide();
    input(pid, "pcoefficient").setValue(zeb::core::variant::Variant(4.0));
    EXPECT_EQ(inputs.item(0, 0)->text(), QStringLiteral("1"));
    showActive(inputs);
    EXPECT_EQ(inputs.item(0, 0)->text(), QStringLiteral("4"));
    input(pid, "pcoefficient").setValue(zeb::core::variant::Variant(5.0));
    EXPECT_EQ(inputs.item(0, 0)->text(), QStringLiteral("5"));
}

// A value the board did not take, as the debugging worker tells it: the cell
// keeps showing the board's value, marked with the refused one, until the
// user writes another value.
TEST_F(BlockTables, MarkAValueTheBoardDidNotTakeUntilTheNextEdit) {
    const auto pid = addBlock("PXR Discrete PID Controller");
    StateWidgetTable inputs(controller, {pid->inputIndex("pcoefficient")}, nullptr);
    showActive(inputs);
    orvogen::model::Variable& core = *input(pid, "pcoefficient").variable();
    std::thread worker([&core] {
        core.notify(orvogen::observer::ValueNotWritten, &core, zeb::core::variant::Variant(std::string("4")));
    });
    worker.join();
    const QString refused = QStringLiteral("The value \"4\" was not written to the board.");
    EXPECT_TRUE(QTest::qWaitFor([&] { return inputs.item(0, 0)->toolTip() == refused; }, 20000));
    EXPECT_EQ(inputs.item(0, 0)->foreground().color(), QColor(192, 0, 0));
    EXPECT_EQ(inputs.item(0, 0)->text(), QStringLiteral("1"));

    input(pid, "pcoefficient").setValue(zeb::core::variant::Variant(5.0));
    EXPECT_EQ(inputs.item(0, 0)->text(), QStringLiteral("5"));
    EXPECT_TRUE(inputs.item(0, 0)->toolTip().isEmpty());
    EXPECT_EQ(inputs.item(0, 0)->foreground().style(), Qt::NoBrush);
}

// The value of a global-variable writer stands for the global variable:
// edits change the variable through the project's commands.
TEST_F(BlockTables, EditTheGlobalVariableItselfInTheRowOfAWriter) {
    const auto writer = addGlobalVariableWriter("speed");
    ASSERT_NE(writer, nullptr);
    ASSERT_EQ(writer->data(tolvane::sdf::model::Name).toString(), QStringLiteral("speed"));
    const auto variable = project.getGlobalVariable(QStringLiteral("speed"));
    ASSERT_NE(variable, nullptr);
    StateWidgetTable inputs(controller, {writer->inputIndex("new_value")}, nullptr);
    showActive(inputs);
    stack().clear();

    auto* editor = openEditor<ValueEdit>(inputs, 0, 0);
    ASSERT_NE(editor, nullptr);
    typeValue(*editor, QStringLiteral("7"));
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().command(0)->id(), 20);
    EXPECT_EQ(variable->valueText(), QStringLiteral("7"));

    auto* types = openEditor<QComboBox>(inputs, 0, 1);
    ASSERT_NE(types, nullptr);
    chooseType(*types, QStringLiteral("int32"));
    ASSERT_EQ(stack().count(), 2);
    EXPECT_EQ(stack().command(1)->id(), 19);
    EXPECT_EQ(variable->typeName(), QStringLiteral("int32"));

    stack().undo();
    stack().undo();
    EXPECT_EQ(variable->typeName(), QStringLiteral("float"));
    EXPECT_NE(variable->valueText(), QStringLiteral("7"));
}

class BlinkTables : public BlinkProject {};

// While a program runs, a shown table follows the running values, also of
// an input a net feeds; a hidden one stays as it was until it is shown again.
TEST_F(BlinkTables, ShowTheLiveValuesOfARunWhileShown) {
    const auto controller = controllerWith(QStringLiteral("lit_periods"));
    ASSERT_NE(controller, nullptr);
    const auto count = blockIn(*controller, QStringLiteral("count"));
    const ModelIndexList outputs = count->data(tolvane::sdf::model::OutputConnectors).value<ModelIndexList>();
    const ModelIndexList inputs = count->data(tolvane::sdf::model::InputConnectors).value<ModelIndexList>();
    StateWidgetTable shown(controller, outputs, nullptr);
    StateWidgetTable hidden(controller, outputs, nullptr);
    StateWidgetTable fed(controller, inputs, nullptr);
    shown.show();
    fed.show();
    const QString stored = shown.item(0, 0)->text();
    ASSERT_EQ(hidden.item(0, 0)->text(), stored);
    const QStringList storedInputs = columnTexts(fed, 0);

    // The limits below only bound the waits: a busy machine may take long to
    // start the run and to bring its values.
    constexpr int limitMs = 60000;
    project.startAllAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return project.getMode() == tolvane::project::Project::SimulationMode; }, limitMs));
    const auto running = [](const QString& text, const QString& before) {
        return !text.isEmpty() && text != before;
    };
    const bool followed = QTest::qWaitFor([&] { return running(shown.item(0, 0)->text(), stored); }, limitMs);
    // The sum comes back to the adder's second summand over its net.
    const bool inputFollowed =
        QTest::qWaitFor([&] { return running(fed.item(1, 0)->text(), storedInputs.at(1)); }, limitMs);
    const QString seenHidden = hidden.item(0, 0)->text();
    project.suspendAction()->trigger();
    const auto live = [&](const ModelIndex& variable) {
        return QString::fromStdString(controller->data(variable, tolvane::sdf::model::ValueRefresh)
                                          .value<zeb::core::variant::Variant>()
                                          .toString());
    };
    // The run may finish the period it was in after the suspension; shown
    // (again), a table reads the value the run then holds.
    const auto showsRunValue = [&](StateWidgetTable& table, int row, const ModelIndex& variable) {
        return QTest::qWaitFor(
            [&] {
                table.hide();
                table.show();
                const QString value = live(variable);
                return !value.isEmpty() && table.item(row, 0)->text() == value;
            },
            limitMs);
    };
    const bool hiddenReadsRun = showsRunValue(hidden, 0, outputs.at(0));
    const bool fedReadsRun = showsRunValue(fed, 1, inputs.at(1));
    project.on_terminate();

    EXPECT_TRUE(followed) << "the shown table follows the run";
    EXPECT_TRUE(inputFollowed) << "an input a net feeds shows the running value";
    EXPECT_EQ(seenHidden, stored) << "the hidden table does not";
    EXPECT_TRUE(hiddenReadsRun) << "shown, it reads the running value";
    EXPECT_TRUE(fedReadsRun) << "also of an input a net feeds";
    // Back to editing, the tables show the stored values again.
    EXPECT_EQ(shown.item(0, 0)->text(), stored);
    EXPECT_EQ(columnTexts(fed, 0), storedInputs);
}

// A value typed while the program runs goes to the run: without the net from
// "one", the first summand of "count" is the user's, and the running sum
// grows by it.
TEST_F(BlinkTables, AValueTypedWhileTheProgramRunsReachesTheRun) {
    const auto& core = *project.orvogenProject();
    const auto program = *core.findSDFModel(util::XmlString("Light on"));
    const auto graph = program->getSDFGraph();
    for (auto [vertex, end] = boost::vertices(graph->getGraph()); vertex != end; ++vertex) {
        const auto actor = graph->getActor(*vertex);
        if (actor->getName().toStdString() == "count") {
            // A copy: the connector forgets its own as the edge goes.
            const auto edge = *actor->getInConnector("summand1")->getConnectedEdgesBegin();
            graph->removeEdge(edge);
        }
    }
    const auto controller = controllerWith(QStringLiteral("lit_periods"));
    ASSERT_NE(controller, nullptr);
    const auto count = blockIn(*controller, QStringLiteral("count"));
    StateWidgetTable inputs(controller, {count->inputIndex("summand1")}, nullptr);
    showActive(inputs);

    // The limits only bound the waits: a busy machine may take long to start
    // the run and to bring its values.
    constexpr int limitMs = 60000;
    project.startAllAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return project.getMode() == tolvane::project::Project::SimulationMode; }, limitMs));
    auto* editor = openEditor<ValueEdit>(inputs, 0, 0);
    ASSERT_NE(editor, nullptr);
    typeValue(*editor, QStringLiteral("1000"));
    const ModelIndex sum = count->outputIndex("sum");
    const bool reached = QTest::qWaitFor(
        [&] {
            return controller->data(sum, tolvane::sdf::model::ValueRefresh)
                       .value<zeb::core::variant::Variant>()
                       .toDouble() >= 1000;
        },
        limitMs);
    project.on_terminate();
    EXPECT_TRUE(reached) << "the running sum grows by the typed summand";
}

} // namespace
