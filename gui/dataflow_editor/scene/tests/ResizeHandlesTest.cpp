// A block with a resizable widget shows its handles while it is the only item
// selected, whatever selects or deselects the others.
#include "SceneFixture.h"
#include "testing/BuildTree.h"
#include "util/PluginLoader.h"
#include "zeb_qt_testing/Application.h"

#include <QImage>
#include <QScreen>

namespace {

using namespace schematic_testing;
using namespace tolvane::sdf::model;

class ResizeHandles : public ViewedSceneTest {
protected:
    void SetUp() override {
        static const bool searched = [] {
            util::PluginLoader::singleton().addGlobalSearchPath(testing_support::binDir());
            return true;
        }();
        (void)searched;
        first = addBlock("ZEB GmbH Value Display", QPointF(-60, -60));
        second = addBlock("ZEB GmbH Value Display", QPointF(90, 60));
        open();
        ASSERT_EQ(blockItem(first)->resizeFlags(),
                  schematic::ActorItem::ResizableWidth | schematic::ActorItem::ResizableHeight);
    }

    // Whether the window, as drawn once the program is idle, shows the first
    // block's lower right handle: what is on the screen, not a fresh drawing.
    bool showsHandle() {
        for (int pass = 0; pass < 5; ++pass)
            QCoreApplication::processEvents();
        const schematic::ActorItem& block = *blockItem(first);
        const QPointF centre = block.mapToScene(block.geometry().handles[schematic::BottomRight].center());
        const QPoint point = view->viewport()->mapTo(view.get(), view->mapFromScene(centre));
        const QImage shown = view->screen()->grabWindow(view->winId()).toImage();
        return shown.pixelColor(point) == QColor(Qt::black);
    }

    std::shared_ptr<ActorItem> first;
    std::shared_ptr<ActorItem> second;
};

TEST_F(ResizeHandles, ShowWhileTheBlockIsTheOnlyItemSelected) {
    EXPECT_FALSE(showsHandle()) << "nothing selected";
    blockItem(first)->setSelected(true);
    EXPECT_TRUE(showsHandle());
    zeb_qt_testing::saveScreenshot(*view, "schematic_resize_handles");

    blockItem(second)->setSelected(true);
    EXPECT_FALSE(showsHandle()) << "two selected";
    blockItem(second)->setSelected(false);
    EXPECT_TRUE(showsHandle()) << "the other deselected";

    scene->selectAll();
    EXPECT_FALSE(showsHandle()) << "all selected";
    scene->removeActor(second->index());
    ASSERT_FALSE(blockItem(second));
    EXPECT_TRUE(showsHandle()) << "the other selected block removed";
}

} // namespace
