#pragma once

// The chart scene's tests: a chart made from text, its scene shown in a chart
// view, and mouse and key events sent to the view as a user would.

#include "../../actions/tests/ChartCommandsFixture.h"
#include "tolvane/Actions.h"
#include "tolvane/sfc/model/actions/SetData.h"
#include "tolvane/sfc/schematic/Model.h"
#include "tolvane/sfc/schematic/ModelItem.h"
#include "tolvane/sfc/schematic/View.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace chart_scene_testing {

using namespace chart_controller_testing;
// The chart's roles, not the schematic's that other tests of a batch bring in.
using tolvane::sfc::model::DataRole;
using tolvane::sfc::schematic::ModelItem;
using Scene = tolvane::sfc::schematic::Model;

class ChartSceneTest : public ChartCommandTest {
protected:
    ~ChartSceneTest() override {
        tolvane::Actions::singleton().magnifier.setChecked(false);
        m_view.reset();
        m_scene.reset();
    }

    // The chart, its scene and a view of it, shown and active.
    void show(const std::string& chart) {
        makeChart(chart);
        showScene();
    }
    // The scene of the project's chart controller in a view.
    void showScene() {
        m_scene = Scene::create(m_controller);
        m_view = std::make_unique<tolvane::sfc::schematic::View>(m_scene);
        m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_view->resize(900, 700);
        m_view->show();
        QApplication::setActiveWindow(m_view.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_view.get()));
    }

    ModelItem* sceneItem(const SFCItemPtr& core) const { return m_scene->item(indexOf(core)); }
    template <class Item> Item& sceneItemAs(const SFCItemPtr& core) const {
        auto* item = dynamic_cast<Item*>(sceneItem(core));
        EXPECT_TRUE(item);
        return *item;
    }

    // Where a point of an item (in its own coordinates) is in the view.
    QPoint at(const QGraphicsItem& item, QPointF point) const {
        return m_view->mapFromScene(item.mapToScene(point));
    }
    void click(QPoint position, Qt::KeyboardModifiers modifiers = {},
               Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(m_view->viewport(), button, modifiers, position);
    }
    // A click on the free part of an item: the middle of a step's frame
    // below its texts, a transition's bar, a jump's arrow.
    void clickItem(const SFCItemPtr& core, Qt::KeyboardModifiers modifiers = {}) {
        click(at(*sceneItem(core), grabPoint(core)), modifiers);
    }
    QPointF grabPoint(const SFCItemPtr& core) const {
        switch (static_cast<ItemKind>(data(core, DataRole::Kind).toInt())) {
        case ItemKind::Transition:
            return {40, 20};
        case ItemKind::Jump:
            return {70, 20};
        default:
            return {78, 38};
        }
    }

    std::shared_ptr<Scene> m_scene;
    std::unique_ptr<tolvane::sfc::schematic::View> m_view;
};

} // namespace chart_scene_testing
