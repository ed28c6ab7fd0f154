// The context menus of the chart, opened by a right click as a user opens
// them, in every language of the installation.

#include "ChartSceneFixture.h"
#include "orvogen/sfc/Model.h"
#include "testing/CapturedLog.h"
#include "zeb_qt_testing/Application.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <map>
#include <ostream>
#include <tuple>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& list, std::ostream* stream) {
    *stream << list.join(QStringLiteral(" / ")).toStdString();
}
QT_END_NAMESPACE

namespace chart_scene_testing {
namespace {

// The entries of a menu that share an accelerator letter with another one.
QStringList sharingAnAccelerator(const QStringList& entries) {
    std::multimap<QChar, QString> byLetter;
    for (const QString& entry : entries) {
        for (qsizetype i = 0; i + 1 < entry.size(); ++i) {
            if (entry[i] != QLatin1Char('&'))
                continue;
            if (entry[i + 1] != QLatin1Char('&'))
                byLetter.emplace(entry[i + 1].toLower(), entry);
            ++i;
        }
    }
    QStringList sharing;
    for (const auto& [letter, entry] : byLetter) {
        if (byLetter.count(letter) > 1)
            sharing << entry;
    }
    return sharing;
}

class ChartContextMenus : public ChartSceneTest {
protected:
    // The entries of the menu that a right click at `position` of the view
    // opens; false when none opens.
    bool menuAt(QPoint position, QStringList& entries) {
        bool opened = false;
        QTimer close;
        close.setSingleShot(true);
        QObject::connect(&close, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            opened = true;
            for (const QAction* action : menu->actions()) {
                if (!action->isSeparator())
                    entries << action->text();
            }
            menu->close();
        });
        // Runs in the menu's own event loop, once the menu is up.
        close.start(0);
        QContextMenuEvent event(QContextMenuEvent::Mouse, position, m_view->viewport()->mapToGlobal(position));
        QApplication::sendEvent(m_view->viewport(), &event);
        return opened;
    }
};

TEST_F(ChartContextMenus, NoTwoEntriesOfAMenuShareAnAccelerator) {
    // A step, a transition and a jump in a parallel and in an alternative
    // branch, so that every entry of every item's menu is on offer.
    show("S0 T(a) P[S1 T(b) S2 T(c) J>S1|S3] T(d) S4 A[T(e) S5 T(f)|T(g) S6 T(h)] S7 T(i) J>S0");
    // Each item with whether it must have a menu: a step always has one,
    // other items when one of their commands applies.
    const std::tuple<const char*, SFCItemPtr, bool> items[] = {
        {"initial step", step("S0"), true},
        {"step in a parallel branch", step("S2"), true},
        {"step in an alternative branch", step("S5"), true},
        {"last step", step("S7"), true},
        {"transition", step("S1")->getNext(), false},
        {"transition in an alternative branch", step("S5")->getNext(), false},
        {"jump", step("S2")->getNext()->getNext(), false},
    };
    for (const char* language : {"en", "de"}) {
        zeb_qt_testing::useLanguage(QString::fromLatin1(language));
        for (const auto& [name, core, hasMenu] : items) {
            QStringList entries;
            const bool opened = menuAt(at(*sceneItem(core), grabPoint(core)), entries);
            EXPECT_TRUE(opened || !hasMenu) << language << " " << name;
            EXPECT_EQ(sharingAnAccelerator(entries), QStringList()) << language << ", " << name;
        }
        QStringList background;
        const QPoint freeCorner(m_view->viewport()->width() - 5, m_view->viewport()->height() - 5);
        ASSERT_TRUE(menuAt(freeCorner, background)) << language;
        EXPECT_EQ(sharingAnAccelerator(background), QStringList()) << language;
    }
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
}

// The scene refuses an insert the chart cannot hold with the reason in the
// log, and leaves the chart as it was.
TEST_F(ChartSceneTest, AnInsertTooDeepIsRefusedWithItsReason) {
    show(nestedChart(orvogen::sfc::Model::maximumNesting));
    const std::string before = text();
    m_scene->select({indexOf(step("B100"))});
    const testing_support::CapturedLog log;
    m_scene->insertAlternativeBranchLeft();
    EXPECT_EQ(text(), before);
    EXPECT_EQ(log.complaints(), std::vector<std::string>{"Error: The branch is not inserted: the chart would hold "
                                                         "101 constructs nested in one another, more than the 100 "
                                                         "a chart may hold."});
    EXPECT_EQ(stack().count(), 0);
}

} // namespace
} // namespace chart_scene_testing
