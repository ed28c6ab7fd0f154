#include "zeb/qt/gui/option/Dialog.h"
#include "zeb/qt/gui/option/Page.h"
#include "zeb/qt/gui/option/Tree.h"
#include "zeb/qt/gui/option/TreeItem.h"
#include "zeb/qt/translation/Manager.h"
#include "zeb_qt_testing/Application.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace zeb::qt::gui::option;

namespace {

// A page that counts how often it was asked to finish, and answers as told.
class CountingPage : public Page {
public:
    CountingPage(const QString& title, bool agrees) : m_agrees(agrees) {
        setWindowTitle(title);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(title + QStringLiteral(" settings")));
        layout->addWidget(new QCheckBox(QStringLiteral("Enabled")));
        layout->addStretch();
    }
    bool finish() override {
        ++*asked;
        return m_agrees;
    }
    // Outlives the page.
    std::shared_ptr<int> asked = std::make_shared<int>(0);

private:
    bool m_agrees;
};

class OptionsDialogTest : public zeb_qt_testing::SettingsTest {
protected:
    OptionsDialogTest() { zeb_qt_testing::useLanguage(QStringLiteral("en")); }

    static QVariant setting(const char* key) {
        return QSettings().value(QStringLiteral("gui_option/") + key);
    }

    static QList<int> storedSplitter() {
        QList<int> sizes;
        for (const QVariant& size : setting("splitter").toList())
            sizes << size.toInt();
        return sizes;
    }

    static void click(Dialog* dialog, QDialogButtonBox::StandardButton which) {
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
    }

    static void deleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QWidget m_parent;
    QAction m_action{QStringLiteral("Preferences")};
};

} // namespace

TEST_F(OptionsDialogTest, FirstOpeningUsesTheDefaultsAndOkStoresTheGeometry) {
    QPointer<Dialog> dialog = new Dialog(&m_parent, &m_action);
    EXPECT_FALSE(m_action.isEnabled());
    EXPECT_EQ(dialog->size(), QSize(400, 300));
    EXPECT_EQ(dialog->pos(), QPoint(200, 200));
    dialog->addPage(new CountingPage(QStringLiteral("General"), true), nullptr);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    click(dialog, QDialogButtonBox::Ok);
    deleteClosed();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(m_action.isEnabled());
    EXPECT_EQ(setting("size").toSize(), QSize(400, 300));
    EXPECT_EQ(setting("pos").toPoint(), QPoint(200, 200));
    // The tree's part of 150 grows to the tree's least width.
    const QList<int> splitter = storedSplitter();
    ASSERT_EQ(splitter.size(), 2);
    EXPECT_EQ(splitter[0], 200);
}

TEST_F(OptionsDialogTest, ReopensWhereItWasLeft) {
    QSettings settings;
    settings.setValue(QStringLiteral("gui_option/size"), QSize(520, 340));
    settings.setValue(QStringLiteral("gui_option/pos"), QPoint(30, 40));
    settings.setValue(QStringLiteral("gui_option/splitter"), QVariantList{210, 280});
    settings.sync();
    QPointer<Dialog> dialog = new Dialog(nullptr, nullptr);
    EXPECT_EQ(dialog->size(), QSize(520, 340));
    EXPECT_EQ(dialog->pos(), QPoint(30, 40));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // The splitter fills its width in the stored proportion.
    const QList<int> sizes = dialog->findChild<QSplitter*>()->sizes();
    EXPECT_NEAR(sizes[0] * 1.0 / (sizes[0] + sizes[1]), 210.0 / 490, 0.01);
    click(dialog, QDialogButtonBox::Cancel);
    deleteClosed();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(setting("size").toSize(), QSize(520, 340));
    EXPECT_EQ(setting("pos").toPoint(), QPoint(30, 40));
}

TEST_F(OptionsDialogTest, AStoredSizeThatIsNoneCountsAsNone) {
    QSettings().setValue(QStringLiteral("gui_option/size"), QStringLiteral("large"));
    auto* dialog = new Dialog(nullptr, nullptr);
    EXPECT_EQ(dialog->size(), QSize(400, 300));
    delete dialog;
}

TEST_F(OptionsDialogTest, APageThatRefusesKeepsTheDialogOpen) {
    QPointer<Dialog> dialog = new Dialog(&m_parent, &m_action);
    auto* first = new CountingPage(QStringLiteral("First"), true);
    auto* refusing = new CountingPage(QStringLiteral("Refusing"), false);
    auto* last = new CountingPage(QStringLiteral("Last"), true);
    dialog->addPage(first, nullptr);
    dialog->addPage(refusing, nullptr);
    dialog->addPage(last, nullptr);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    click(dialog, QDialogButtonBox::Ok);
    deleteClosed();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(*first->asked, 1);
    EXPECT_EQ(*refusing->asked, 1);
    EXPECT_EQ(*last->asked, 0);
    EXPECT_FALSE(QSettings().contains(QStringLiteral("gui_option/size")));
    EXPECT_FALSE(m_action.isEnabled());
    delete dialog;
}

TEST_F(OptionsDialogTest, ClosingTheParentRejectsTheDialog) {
    m_parent.show();
    QPointer<Dialog> dialog = new Dialog(&m_parent, &m_action);
    auto* page = new CountingPage(QStringLiteral("General"), true);
    dialog->addPage(page, nullptr);
    const std::shared_ptr<int> asked = page->asked;
    QSignalSpy rejected(dialog.data(), &QDialog::rejected);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    m_parent.close();
    deleteClosed();
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(*asked, 0);
    EXPECT_TRUE(m_action.isEnabled());
    EXPECT_EQ(setting("size").toSize(), QSize(400, 300));
}

TEST_F(OptionsDialogTest, SelectsTheFirstPageAndShowsTheClickedOne) {
    auto* dialog = new Dialog(nullptr, nullptr);
    dialog->addDir("zeb::qt::log::Window", "Log");
    TreeItem* editors = dialog->addDir("options", "Editors");
    auto* dataflow = new CountingPage(QStringLiteral("Dataflow"), true);
    auto* chart = new CountingPage(QStringLiteral("Chart"), true);
    dialog->addPage(dataflow, editors);
    dialog->addPage(chart, editors);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    auto* view = dialog->findChild<QTreeView*>();
    auto* pages = dialog->findChild<QStackedWidget*>();
    view->expandAll();
    EXPECT_EQ(view->currentIndex().data().toString(), "Dataflow");
    EXPECT_EQ(pages->currentWidget(), dataflow);

    const QModelIndex chartIndex = view->model()->index(1, 0, view->model()->index(1, 0));
    ASSERT_EQ(chartIndex.data().toString(), "Chart");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(chartIndex).center());
    EXPECT_EQ(pages->currentWidget(), chart);
    zeb_qt_testing::saveScreenshot(*dialog, "options_dialog");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(0, 0)).center());
    EXPECT_EQ(pages->currentWidget(), chart);
    dialog->close();
}

TEST_F(OptionsDialogTest, DirectoriesFollowTheLanguage) {
    auto* dialog = new Dialog(nullptr, nullptr);
    dialog->addDir("zeb::qt::log::Window", "Messages Window");
    auto* view = dialog->findChild<QTreeView*>();
    QSignalSpy changed(view->model(), &QAbstractItemModel::dataChanged);
    EXPECT_EQ(view->model()->index(0, 0).data().toString(), "Messages Window");
    zeb_qt_testing::useLanguage(QStringLiteral("de"));
    EXPECT_EQ(view->model()->index(0, 0).data().toString(), "Meldungsfenster");
    EXPECT_EQ(changed.count(), 1);
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
    delete dialog;
}

TEST(OptionsTree, WalksItsItems) {
    Tree tree;
    TreeItem* empty = tree.addDir("c", "Empty");
    TreeItem* full = tree.addDir("c", "Full");
    Page page;
    page.setWindowTitle(QStringLiteral("Page"));
    tree.addPage(&page, full);
    EXPECT_EQ(tree.rowCount(), 2);
    EXPECT_EQ(tree.columnCount(), 1);
    const QModelIndex pageIndex = tree.firstPage();
    EXPECT_EQ(pageIndex, tree.index(0, 0, tree.index(1, 0)));
    EXPECT_EQ(tree.parent(pageIndex), tree.index(1, 0));
    EXPECT_FALSE(tree.parent(tree.index(1, 0)).isValid());
    EXPECT_EQ(tree.page(pageIndex), &page);
    EXPECT_EQ(tree.page(tree.index(1, 0)), nullptr);
    EXPECT_FALSE(tree.index(2, 0).isValid());
    EXPECT_FALSE(tree.index(0, 1).isValid());
    EXPECT_FALSE(tree.firstPage(empty).isValid());
    EXPECT_EQ(tree.data(pageIndex, Qt::DisplayRole).toString(), "Page");
    EXPECT_FALSE(tree.data(pageIndex, Qt::DecorationRole).isValid());

    TreeItem root;
    EXPECT_EQ(root.row(), 0);
    EXPECT_TRUE(root.path().isEmpty());
    EXPECT_EQ(root.child(-1), nullptr);
    EXPECT_EQ(root.data(Qt::DisplayRole).toString(), "");
    auto* dir = new TreeItem(QStringLiteral("c"), QStringLiteral("Dir"), &root);
    auto* leaf = new TreeItem(&page, dir);
    EXPECT_EQ(leaf->path(), (QList<TreeItem*>{dir, leaf}));
    EXPECT_FALSE(TreeItem::_directoryIcon.isNull());
    leaf->setParent(&root);
    EXPECT_EQ(dir->childCount(), 0);
    EXPECT_EQ(leaf->row(), 1);
    delete dir;
    EXPECT_EQ(root.children(), QList<TreeItem*>{leaf});
    root.addChild(leaf);
    root.removeChild(leaf);
    EXPECT_EQ(root.childCount(), 0);
    EXPECT_EQ(leaf->row(), -1);
    delete leaf;
}
