// The value box beside a connector marks a value the board did not take, as
// the block's table does: its text in the table's colour, its tool tip naming
// the refused value, until the user writes another value or the run ends.

#include "SceneFixture.h"
#include "orvogen/model/Variable.h"
#include "tolvane/sdf/model/VariableItem.h"
#include "zeb_qt_testing/Application.h"

#include <QImage>
#include <thread>

namespace value_box_testing {
namespace {

using namespace schematic_testing;
using tolvane::sdf::model::VariableItem;

// Pixels in the box drawn in the marking colour, as the view shows them.
int markedPixels(const schematic::View& view, const schematic::ValueItem& box) {
    const QRect shown = view.mapFromScene(box.sceneBoundingRect()).boundingRect();
    const QImage image = view.viewport()->grab(shown).toImage();
    const QColor marking = VariableItem::notWrittenColour();
    int marked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) == marking)
                ++marked;
    return marked;
}

class ValueBoxes : public ViewedSceneTest {
protected:
    // The board's refusal of the value as the debugging worker announces it.
    static void refuse(orvogen::model::Variable& core, const std::string& value) {
        std::thread worker([&core, value] {
            core.notify(orvogen::observer::ValueNotWritten, &core, zeb::core::variant::Variant(value));
        });
        worker.join();
    }
};

struct ClearingCase {
    const char* name;
    void (*clear)(ConnectorItem& connector, tolvane::project::Project& project);
};

void PrintTo(const ClearingCase& clearing, std::ostream* out) {
    *out << clearing.name;
}

class ValueBoxClearing : public ValueBoxes, public ::testing::WithParamInterface<ClearingCase> {};

TEST_P(ValueBoxClearing, MarksAValueTheBoardDidNotTakeUntilItIsCleared) {
    const auto pid = addBlock("PXR Discrete PID Controller", QPointF(120, 90));
    open();
    view->scale(3, 3);
    view->centerOn(blockItem(pid));
    ConnectorItem& coefficient = input(pid, "pcoefficient");
    schematic::ValueItem* box = connectorItem(coefficient)->valueItem();
    ASSERT_TRUE(box && box->isVisible());
    const QString description = box->toolTip();
    EXPECT_EQ(markedPixels(*view, *box), 0);

    refuse(*coefficient.variable(), "4");
    const QString refused = QStringLiteral("The value \"4\" was not written to the board.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->toolTip() == refused; }, 20000));
    EXPECT_EQ(box->text(), QStringLiteral("1")) << "the board's value stays shown";
    EXPECT_GT(markedPixels(*view, *box), 0);
    zeb_qt_testing::saveScreenshot(*view, "value_box_not_written");

    GetParam().clear(coefficient, project);
    EXPECT_EQ(box->toolTip(), description);
    EXPECT_EQ(markedPixels(*view, *box), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scene, ValueBoxClearing,
    ::testing::Values(ClearingCase{"TheNextEdit",
                                   [](ConnectorItem& connector, tolvane::project::Project&) {
                                       connector.setValue(zeb::core::variant::Variant(5.0));
                                   }},
                      ClearingCase{"TheRunsEnd",
                                   [](ConnectorItem&, tolvane::project::Project& project) {
                                       project.setMode(tolvane::project::Project::DebuggingMode);
                                       project.setMode(tolvane::project::Project::EditingMode);
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace value_box_testing
