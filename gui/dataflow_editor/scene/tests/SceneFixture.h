#pragma once

// What the schematic's tests share: the dataflow controller's fixture with a
// scene over its controller, and ways to reach the scene's items.

#include "../../model/tests/ControllerFixture.h"
#include "tolvane/Actions.h"
#include "tolvane/sdf/schematic/ActorItem.h"
#include "tolvane/sdf/schematic/ConnectorItem.h"
#include "tolvane/sdf/schematic/LineItem.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sdf/schematic/NameItem.h"
#include "tolvane/sdf/schematic/TextItem.h"
#include "tolvane/sdf/schematic/ValueItem.h"
#include "tolvane/sdf/schematic/View.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPolygonF>
#include <QTest>
#include <QTimer>

namespace schematic_testing {

using namespace dataflow_testing;
namespace schematic = tolvane::sdf::schematic;

class SceneTest : public ControllerTest {
protected:
    ~SceneTest() override { scene.reset(); }

    void showScene() { scene = schematic::Model::create(controller); }

    schematic::ActorItem* blockItem(const std::shared_ptr<ActorItem>& block) const {
        return dynamic_cast<schematic::ActorItem*>(scene->item(block->index()));
    }
    schematic::ConnectorItem* connectorItem(const ConnectorItem& connector) const {
        return dynamic_cast<schematic::ConnectorItem*>(scene->item(connector.index()));
    }
    schematic::LineItem* lineItem(const NetItem& net) const {
        const auto lines = net.data(tolvane::sdf::model::NetLines).value<ModelIndexList>();
        return lines.isEmpty() ? nullptr : dynamic_cast<schematic::LineItem*>(scene->item(lines.first()));
    }
    // Where a connector's centre lies on the scene.
    QPointF centreOf(const ConnectorItem& connector) const {
        return connectorItem(connector)->mapToScene(QPointF(0, 0));
    }

    std::shared_ptr<schematic::Model> scene;
};

// The scene in a view whose viewport is exactly 400 by 300, for real mouse events.
class ViewedSceneTest : public SceneTest {
protected:
    void open() {
        showScene();
        view = std::make_unique<schematic::View>(scene.get(), nullptr);
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->resize(400, 300);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        ASSERT_EQ(view->viewport()->size(), QSize(400, 300));
    }

    ~ViewedSceneTest() override {
        view.reset();
        tolvane::Actions::singleton().magnifier.setChecked(false);
    }

    QPointF sceneAt(const QPoint& point) const { return view->mapToScene(point); }
    // The entries of the context menu the view opens at the point, each its
    // text and shortcut ("-" for a separator); the menu is closed unused.
    QStringList contextMenuAt(const QPointF& scenePoint) const {
        QStringList entries;
        QTimer::singleShot(0, qApp, [&entries] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (const QAction* action : menu->actions())
                entries << (action->isSeparator() ? QStringLiteral("-")
                                                  : action->text() + u'|' + action->shortcut().toString());
            menu->close();
        });
        const QPoint point = pointOf(scenePoint);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, view->viewport()->mapToGlobal(point));
        QApplication::sendEvent(view->viewport(), &event);
        return entries;
    }
    QPoint pointOf(const QPointF& scenePoint) const { return view->mapFromScene(scenePoint); }
    double scaleOf() const { return view->transform().m11(); }

    std::unique_ptr<schematic::View> view;
};

} // namespace schematic_testing
