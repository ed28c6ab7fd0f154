// The value field a constant carries on the sheet, edited as a person edits it:
// a click into the field, keys, Return, a click on the empty sheet. One change
// is one undo step naming the block; entering and leaving without a change
// records nothing.

#include "SceneFixture.h"
#include "testing/BuildTree.h"
#include "util/PluginLoader.h"
#include "zeb_qt_testing/Application.h"

#include <QLineEdit>

namespace {

using namespace schematic_testing;
using namespace tolvane::sdf::model;

// Fixture with one constant block, which is made by its member initializer and so exists before
// SetUp opens the view on it.
class ValueFields : public ViewedSceneTest {
protected:
    // The constant's own field comes from its plug-in beside the programs.
    static void SetUpTestSuite() {
        ViewedSceneTest::SetUpTestSuite();
        // Runs once, before the first fixture object makes its constant, so the search path is
        // known by the time the field is needed.
        util::PluginLoader::singleton().addGlobalSearchPath(testing_support::binDir());
    }

    // The order matters: the block gets the name the undo texts must show, the window must be
    // active before a field in it can hold the keyboard focus, and the stack is cleared last so
    // that the tests count only their own edits.
    void SetUp() override {
        controller->setData(constant->index(), QStringLiteral("Constant (2)"), Name);
        open();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        ASSERT_NE(field(), nullptr);
        stack().clear();
    }

    // Looks the field up anew on each call and gives the first visible line edit at any depth, or
    // null when the block has no widget or no such edit is shown.
    QLineEdit* field() const {
        QWidget* widget = blockItem(constant)->widget();
        if (!widget)
            return nullptr;
        for (QLineEdit* edit : widget->findChildren<QLineEdit*>())
            if (edit->isVisible())
                return edit;
        return nullptr;
    }
    QPoint fieldCentre() const {
        const QRectF shown = blockItem(constant)->geometry().body;
        return pointOf(blockItem(constant)->mapToScene(shown.center()));
    }
    void clickIntoField() {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, fieldCentre());
        ASSERT_TRUE(field()->hasFocus());
    }
    // Selects the whole text first, so that the keys replace it: typing 7 over "0" gives "7" and
    // not "07".
    void type(const QString& text) {
        QTest::keyClick(view->viewport(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(view->viewport(), text);
    }
    void clickOnEmptySheet() {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(380, 280));
        ASSERT_FALSE(field()->hasFocus());
    }
    QString valueText() const { return input(constant, "value").data(ValueText).toString(); }

    std::shared_ptr<ActorItem> constant = addBlock("ZEB GmbH Constant", QPointF(0, 0));
};

TEST_F(ValueFields, OneChangeIsOneUndoStepThatNamesTheBlock) {
    clickIntoField();
    type(QStringLiteral("7"));
    QTest::keyClick(view->viewport(), Qt::Key_Return);
    clickOnEmptySheet();
    EXPECT_EQ(valueText(), QStringLiteral("7"));
    // Return and the loss of focus that follows must together record one step, not one each.
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0),
              QStringLiteral("Set value of \"value\" of \"Constant (2)\" to \"7\" in \"Main\"."));
    stack().undo();
    EXPECT_EQ(valueText(), QStringLiteral("0")) << "the first undo takes the edit back";
}

TEST_F(ValueFields, EnteringAndLeavingWithoutAChangeRecordsNothing) {
    clickIntoField();
    clickOnEmptySheet();
    clickIntoField();
    // Besides a plain visit, writing the value that is already there, "0", must also leave the
    // stack empty.
    type(QStringLiteral("0"));
    QTest::keyClick(view->viewport(), Qt::Key_Return);
    clickOnEmptySheet();
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(ValueFields, TheEditIsNamedInTheUsersLanguage) {
    zeb_qt_testing::useLanguage(QStringLiteral("de"));
    clickIntoField();
    type(QStringLiteral("7"));
    QTest::keyClick(view->viewport(), Qt::Key_Return);
    // English comes back before the first assertion, so a failure cannot leave German on for later
    // tests. The text read below is still German, so it must have been fixed when the edit was
    // made.
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(
        stack().text(0),
        QStringLiteral("Wert von „value“ des Funktionsblocks „Constant (2)“ in „Main“ auf „7“ setzen."));
}

} // namespace
