// What a person reads off the block dialogs of a demonstration: the block's
// picture in the header shows its plug-in widget, and the variable tables show
// their values beside the variables' descriptions.

#include "../../../gui/shell/startup/tests/StartedProgram.h"
#include "testing/BuildTree.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/SDFView.h"
#include "tolvane/project/View.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/schematic/ActorItem.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sdf/schematic/ValueItem.h"
#include "tolvane/sdf/schematic/WidgetProxy.h"
#include "tolvane/sdf/unitdialog/ActorView.h"
#include "tolvane/sdf/unitdialog/StateWidget.h"
#include "tolvane/sdf/unitdialog/StateWidgetTable.h"
#include "tolvane/sdf/unitdialog/UnitDialog.h"
#include "util/PluginLoader.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

using tolvane::sdf::model::ModelIndex;
using tolvane::sdf::unitdialog::UnitDialog;
namespace roles = tolvane::sdf::model;

class PongDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_program = std::make_unique<startup_testing::StartedProgram>("en");
    }
    static void TearDownTestSuite() { s_program.reset(); }
    static inline std::unique_ptr<startup_testing::StartedProgram> s_program;

    PongDialogs() {
        const auto file = testing_support::stagedDataDir() / "examples" / "Trenvik Vesk" / "pong.trvx";
        QMap<int, std::shared_ptr<orvogen::sdf::Model>> tabs;
        int activeTab = 0;
        m_project = tolvane::project::Manager::singleton().createProjectFromFile(
            QFileInfo(QString::fromStdString(file.string())), &tabs, &activeTab);
        if (!m_project)
            return;
        m_view = new tolvane::project::View(m_project);
        m_view->openTabs(tabs, activeTab);
        m_view->resize(1200, 800);
        m_view->show();
        for (const auto& program : m_project->sdfModels())
            if (const auto controller = std::dynamic_pointer_cast<tolvane::sdf::model::Model>(program)) {
                m_view->on_raiseView(controller->sdfModel());
                m_tab = qobject_cast<tolvane::project::SDFView*>(m_view->programTab(program));
            }
    }
    ~PongDialogs() override {
        tolvane::project::Manager::singleton().terminateExecutions();
        delete m_view;
        tolvane::project::Manager::singleton().setActiveProject(nullptr);
    }

    // Every block of the subprogram by its name.
    QMap<QString, ModelIndex> blocks() const {
        QMap<QString, ModelIndex> found;
        const auto& controller = m_tab->model()->model();
        for (const ModelIndex& block :
             controller->data(ModelIndex(), roles::ItemIndices).value<tolvane::sdf::model::ModelIndexList>())
            if (controller->data(block, roles::Type).toInt() == roles::BlockItem)
                found.insert(controller->data(block, roles::Name).toString(), block);
        return found;
    }

    // Opens the block's dialog as a double click on it does.
    UnitDialog* openDialog(const ModelIndex& block) const {
        m_tab->model()->requestDialog(block);
        const QString name = m_tab->model()->model()->data(block, roles::DialogObjectName).toString();
        auto* dialog = m_tab->findChild<UnitDialog*>(name, Qt::FindDirectChildrenOnly);
        if (dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        }
        return dialog;
    }

    tolvane::project::Project* m_project = nullptr;
    tolvane::project::View* m_view = nullptr;
    tolvane::project::SDFView* m_tab = nullptr;
};

// The header's picture of a block with a schematic widget shows the widget
// as the schematic does: the display's screen in its middle, and of every
// such block more than the bare background where the widget lies.
TEST_F(PongDialogs, ShowTheSchematicWidgetInTheBlocksPicture) {
    ASSERT_NE(m_tab, nullptr);
    for (const QString& name : {QStringLiteral("display"), QStringLiteral("potentiometer")}) {
        SCOPED_TRACE(name.toStdString());
        const ModelIndex block = blocks().value(name);
        auto* item = dynamic_cast<tolvane::sdf::schematic::ActorItem*>(m_tab->model()->item(block));
        ASSERT_NE(item, nullptr);
        const auto children = item->childItems();
        const auto found = std::find_if(children.begin(), children.end(), [](QGraphicsItem* child) {
            return dynamic_cast<tolvane::sdf::schematic::WidgetProxy*>(child) != nullptr;
        });
        ASSERT_NE(found, children.end());
        const auto* proxy = static_cast<tolvane::sdf::schematic::WidgetProxy*>(*found);
        ASSERT_NE(proxy->widget(), nullptr);

        UnitDialog* dialog = openDialog(block);
        ASSERT_NE(dialog, nullptr);
        auto* picture = dialog->findChild<tolvane::sdf::unitdialog::ActorView*>();
        ASSERT_NE(picture, nullptr);
        const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect area = picture->mapFromScene(proxy->mapToScene(proxy->boundingRect())).boundingRect();
        const QRgb background = picture->palette().color(QPalette::Window).rgb();
        int drawn = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                drawn += shown.rect().contains(x, y) && shown.pixel(x, y) != background;
        EXPECT_GT(drawn, area.width() * area.height() / 10) << "of " << area.width() << " x " << area.height();
        if (name == QLatin1String("display")) {
            const QImage own = proxy->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(shown.pixel(area.center()), own.pixel(own.rect().center()));
        }
        dialog->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A dialog of tables given the size it asks for shows the columns of every
// table whole beside the variables' descriptions. (The test's screen is too
// narrow for the program's own first size of the widest ones.)
TEST_F(PongDialogs, AskForRoomForTheValuesBesideTheDescriptions) {
    ASSERT_NE(m_tab, nullptr);
    const auto all = blocks();
    for (auto entry = all.begin(); entry != all.end(); ++entry) {
        SCOPED_TRACE(entry.key().toStdString());
        UnitDialog* dialog = openDialog(entry.value());
        ASSERT_NE(dialog, nullptr);
        dialog->resize(dialog->sizeHint());
        if (!dialog->hasBlockWidget()) {
            auto* tables = dialog->findChild<tolvane::sdf::unitdialog::StateWidget*>();
            ASSERT_NE(tables, nullptr);
            for (int tab = 0; tab < tables->count(); ++tab) {
                tables->setCurrentIndex(tab);
                QCoreApplication::processEvents();
                auto* table = qobject_cast<tolvane::sdf::unitdialog::StateWidgetTable*>(tables->widget(tab));
                ASSERT_NE(table, nullptr);
                for (int column = 0; column < table->columnCount(); ++column)
                    EXPECT_TRUE(table->viewport()->rect().contains(table->visualItemRect(table->item(0, column))))
                        << tables->tabText(tab).toStdString() << ", column " << column;
            }
        }
        dialog->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// While the program runs, every value box beside a block and in its
// dialog's picture shows the running value, whenever it last read it: an
// input a net feeds as well as the others.
TEST_F(PongDialogs, ShowTheRunningValuesInTheValueBoxes) {
    ASSERT_NE(m_tab, nullptr);
    m_project->startAllAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return m_project->executionState() == orvogen::sim::ExecutionState::Running; }, 20000));
    const ModelIndex counter = blocks().value(QStringLiteral("x count"));
    auto* item = dynamic_cast<tolvane::sdf::schematic::ActorItem*>(m_tab->model()->item(counter));
    ASSERT_NE(item, nullptr);
    // The counter's sum changes with every step: the boxes have read the run.
    const QString first = item->valueItems().last()->text();
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->valueItems().last()->text() != first; }, 20000));
    const auto all = blocks();
    for (auto entry = all.begin(); entry != all.end(); ++entry) {
        auto* block = dynamic_cast<tolvane::sdf::schematic::ActorItem*>(m_tab->model()->item(entry.value()));
        ASSERT_NE(block, nullptr);
        for (const auto* value : block->valueItems()) {
            if (value->isVisible()) {
                EXPECT_FALSE(value->text().isEmpty())
                    << entry.key().toStdString() << ": " << value->toolTip().toStdString();
            }
        }
    }
    m_project->on_terminate();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return m_project->executionState() == orvogen::sim::ExecutionState::Terminated; }, 20000));
}

} // namespace
