#pragma once

// What the schematic's tests share: the dataflow controller's fixture with a
// scene over its controller, and ways to reach the scene's items.

#include "../../model/tests/ControllerFixture.h"
#include "tolvane/sdf/schematic/ActorItem.h"
#include "tolvane/sdf/schematic/ConnectorItem.h"
#include "tolvane/sdf/schematic/LineItem.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sdf/schematic/TextItem.h"
#include "tolvane/sdf/schematic/ValueItem.h"

#include <QPolygonF>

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

} // namespace schematic_testing
