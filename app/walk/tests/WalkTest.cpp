// Every command of the real main window, in English and in German, as a user
// reaches it: each entry of the menu bar's menus (submenus included), each
// tool button, each entry of the context menus of the chart, the dataflow
// schematic and the project's tabs — all found at run time, so that one
// added later is walked too. A demonstration project is open; after each
// command it is opened again when the command changed it. A command that
// opens a modal dialog runs twice: its dialog closed once with the reject
// button and once with the accept button. After each command the window
// still runs. A command the window offers enabled must show an effect the
// walk can see (a dialog, a window, a tab, an item, a selection, a file, a
// state, a log line) where it is offered: enabled with nothing to act on, it
// is a dead command. The menu bar and the tool bars are walked so once more
// with a block of the subprogram copied and the chart current. A disabled one gets more chances from the menu bar and
// the tool bars: with a subprogram's blocks selected, and in code generation
// mode (where code generation asks about the board that is not there).
// Without an effect then either it is a dead command too. Either way a
// command listed below with why is spared.
// In each language every menu the walk opens and every window it meets is
// checked for an accelerator two of its entries share, and the shortcuts of
// the window's actions for one the desktop takes or two actions share.
// Exit, with the project changed, ends each language's walk. What was
// walked is written beside the pictures of the dialogs, in the build tree.

#include "WalkWindow.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QTabBar>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <set>
#include <typeinfo>

namespace walk_testing {
namespace {

// Commands whose effect the walk cannot see where it runs them, each with
// why, by their English texts.
const QMap<QString, QString> invisibleEffects = {
    {"Simulation Mode", "the demonstration opens in simulation mode"},
    {"Advanced", "the demonstration opens at the advanced skill level"},
    {"English", "the language of the English walk"},
    {"Deutsch", "the language of the German walk"},
    {"Select All\tCtrl+A", "selects the text of the step's name editor, which holds none"},
    {"Clear Selection", "stays enabled with a project open; the walk starts with nothing selected"},
};

// One place a menu comes from: how it opens, what shows the place first (a
// tab), before the command's effect is measured, a name that stays the same
// in every language, and one for the report.
struct MenuSource {
    QString id;
    QString name;
    Popups::Open open;
    std::function<void()> prepare;
};

class WalkTest : public WalkWindowTest {
protected:
    void walk(const QString& language) {
        m_language = language;
        useLanguage(language);
        ASSERT_NO_FATAL_FAILURE(startWindow());
        saveScreenshot(*m_window, language + "_main_window");
        checkShortcuts();
        QStringList titles;
        for (const QAction* menu : m_window->menuBar()->actions())
            titles << menu->text();
        checkAccelerators(QStringLiteral("menu bar"), titles);

        for (const MenuSource& source : contextMenus())
            walkMenu(source, {});
        const auto nothing = [] {};
        for (const MenuSource& source : menuBar(nothing))
            walkMenu(source, {});
        walkToolBars(nothing);
        // With a block of the subprogram on the project's clipboard and the
        // chart current, what is offered enabled must act there as well.
        m_setting = QStringLiteral("block copied, chart current: ");
        const auto copied = [this] {
            QGraphicsView& dataflow = raise(Editor::Dataflow);
            for (QGraphicsItem* item : dataflow.scene()->items())
                if (demangled(typeid(*item).name()) == QLatin1String("tolvane::sdf::schematic::ActorItem")) {
                    item->setSelected(true);
                    break;
                }
            actions().copyGlobalAction.trigger();
            EXPECT_FALSE(project()->isClipboardEmpty()) << "no block copied";
            raise(Editor::Chart);
        };
        for (const MenuSource& source : menuBar(copied))
            walkMenu(source, {});
        walkToolBars(copied);
        m_setting.clear();
        // What showed no effect, or did not show, gets its second chance:
        // with a subprogram's blocks selected, and in code generation mode.
        m_again = true;
        const auto selected = [this] {
            raise(Editor::Dataflow);
            actions().selectAllGlobalAction.trigger();
        };
        const auto generating = [] { actions().modeCodeGenerationAction.trigger(); };
        for (const auto& prepare : {std::function<void()>(selected), std::function<void()>(generating)}) {
            for (const MenuSource& source : menuBar(prepare))
                walkMenu(source, {});
            walkToolBars(prepare);
            m_menusWalked.clear();
        }
        m_again = false;
        const auto spared = [](const QString& key) {
            return invisibleEffects.contains(key.section(keySeparator, 0, 0));
        };
        for (auto idle = m_idle.cbegin(); idle != m_idle.cend(); ++idle)
            if (!spared(idle.key()))
                ADD_FAILURE() << "dead command, enabled without effect: " << idle.value().toStdString() << " ("
                              << idle.key().toStdString() << ')';
        for (auto dead = m_dead.cbegin(); dead != m_dead.cend(); ++dead)
            if (!m_effective.contains(dead.key()) && !m_idle.contains(dead.key()) && !spared(dead.key()))
                ADD_FAILURE() << "dead command: " << dead.value().toStdString() << " ("
                              << dead.key().toStdString() << ')';
        EXPECT_TRUE(m_generated) << "no command generated code";
        ASSERT_TRUE(m_exit.has_value()) << "no menu offers Exit";
        walkExit();
        m_dead.clear();
        m_idle.clear();
        m_effective.clear();
        m_generated = false;
        m_menusWalked.clear();
    }

    std::vector<MenuSource> menuBar(const std::function<void()>& prepare) const {
        std::vector<MenuSource> sources;
        const QList<QAction*> menus = m_window->menuBar()->actions();
        for (int i = 0; i < menus.size(); ++i)
            sources.push_back({m_setting + QStringLiteral("menu bar %1").arg(i),
                               m_setting + QStringLiteral("menu bar/%1").arg(plain(menus[i]->text())),
                               [this, menu = menus[i]] {
                                   QMenuBar* bar = m_window->menuBar();
                                   QTest::mouseClick(bar, Qt::LeftButton, {},
                                                     bar->actionGeometry(menu).center());
                               },
                               prepare});
        return sources;
    }

    // The context menus of the views: of the tab bar's subprogram tab, of the
    // chart and of the schematic, at an empty spot and on each kind of item.
    std::vector<MenuSource> contextMenus() {
        std::vector<MenuSource> sources;
        sources.push_back(
            {QStringLiteral("subprogram tab"), QStringLiteral("subprogram tab"),
             [this] {
                 tolvane::project::View* tabs = view();
                 const QPoint point = tabs->tabBar()->mapTo(tabs, tabs->tabBar()->tabRect(1).center());
                 QContextMenuEvent event(QContextMenuEvent::Mouse, point, tabs->mapToGlobal(point));
                 QApplication::sendEvent(tabs, &event);
             },
             [this] { raise(Editor::Dataflow); }});
        for (const Editor editor : {Editor::Chart, Editor::Dataflow}) {
            QSet<QString> kinds{QString()};
            QGraphicsView& graphics = raise(editor);
            for (QGraphicsItem* item : graphics.scene()->items())
                if (item->isVisible())
                    kinds << demangled(typeid(*item).name());
            for (const QString& kind : kinds) {
                if (!spotOf(raise(editor), kind))
                    continue;
                const QString name = QStringLiteral("%1/%2").arg(
                    editorName(editor), kind.isEmpty() ? QStringLiteral("empty") : kind);
                sources.push_back({name, name,
                                   [this, editor, kind] {
                                       QGraphicsView& shown = raise(editor);
                                       if (const auto point = spotOf(shown, kind))
                                           rightClick(shown, *point);
                                   },
                                   // Zoomed in, the view's "Original size"
                                   // and "Fit" have something to do.
                                   [this, editor] {
                                       raise(editor);
                                       actions().zoomInAction.trigger();
                                   }});
            }
        }
        return sources;
    }

    // As X delivers a right click: the press (which selects what is under
    // it), the context menu, the release.
    static void rightClick(QGraphicsView& graphics, const QPoint& point) {
        QWidget* viewport = graphics.viewport();
        QTest::mousePress(viewport, Qt::RightButton, {}, point);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
        QApplication::sendEvent(viewport, &event);
        QTest::mouseRelease(viewport, Qt::RightButton, {}, point);
    }

    void walkMenu(const MenuSource& source, const std::vector<int>& path) {
        source.prepare();
        const auto entries = Popups::list(source.open, path);
        if (!entries)
            return;
        // The same menu on several items of a kind is walked once.
        QStringList texts;
        for (const Entry& entry : *entries)
            texts << entry.text;
        if (path.empty() &&
            !m_menusWalked.insert((m_again ? "again " : "") + m_setting + texts.join(u'|')).second)
            return;
        checkAccelerators(placeOf(source.name, path, false), texts);
        for (int i = 0; i < int(entries->size()); ++i) {
            const Entry& entry = (*entries)[i];
            std::vector<int> at = path;
            at.push_back(i);
            if (entry.separator)
                continue;
            const QString place = placeOf(source.name, at);
            const QString key = keyOf(source.id, at, entry.text);
            if (m_again && m_effective.contains(key))
                continue;
            if (!entry.enabled) {
                report(place, entry.text, QStringLiteral("disabled"));
                continue;
            }
            if (entry.submenu) {
                walkMenu(source, at);
                continue;
            }
            if (entry.action == &actions().quitAction) {
                m_exit = {source, at, entry.text};
                continue;
            }
            walkCommand(place, key, entry.text, entry.action, source.prepare,
                        [&source, at, text = entry.text] { return Popups::choose(source.open, at, text); });
        }
    }

    // The tool bars' buttons. A tool bar of a tab goes with the project when
    // it is opened again: each button is found anew.
    void walkToolBars(const std::function<void()>& prepare) {
        prepare();
        for (int b = 0; b < int(toolBars().size()); ++b) {
            for (int i = 0; toolBars().value(b) && i < toolBars().value(b)->actions().size(); ++i) {
                prepare();
                QToolBar* bar = toolBars().value(b);
                if (!bar)
                    break;
                QAction* action = bar->actions().value(i);
                if (!action || action->isSeparator())
                    continue;
                const QString id = m_setting + QStringLiteral("tool bar %1").arg(b);
                const QString place = placeOf(id, {i});
                const QString key = keyOf(id, {i}, action->text());
                if (m_again && m_effective.contains(key))
                    continue;
                auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                if (!button || !button->isEnabled()) {
                    report(place, action->text(), QStringLiteral("disabled"));
                    continue;
                }
                walkCommand(place, key, action->text(), action, prepare, [this, b, i] {
                    QToolBar* now = toolBars().value(b);
                    QAction* at = now ? now->actions().value(i) : nullptr;
                    auto* shown = at ? qobject_cast<QToolButton*>(now->widgetForAction(at)) : nullptr;
                    if (!shown)
                        return false;
                    QTest::mouseClick(shown, Qt::LeftButton);
                    return true;
                });
            }
        }
    }
    QList<QToolBar*> toolBars() const {
        QList<QToolBar*> shown;
        for (QToolBar* bar : m_window->findChildren<QToolBar*>())
            if (bar->isVisible())
                shown << bar;
        return shown;
    }

    // Runs the command, twice when it opens a modal dialog, and notes what
    // it did.
    void walkCommand(const QString& place, const QString& key, const QString& text,
                     const QPointer<QAction>& action, const std::function<void()>& prepare,
                     const std::function<bool()>& run) {
        for (const Close close : {Close::Reject, Close::Accept}) {
            prepare();
            // A context menu's own entries go with the menu.
            const State before = state(action.data());
            m_closer->expect(close);
            const bool ran = run();
            EXPECT_TRUE(ran) << place.toStdString() << " \"" << text.toStdString()
                             << "\" could not be chosen";
            settleAfter(action.data());
            ASSERT_TRUE(m_window && m_window->isVisible())
                << "the window went with " << place.toStdString() << " \"" << text.toStdString() << '"';
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible() && window != m_window.get() && !qobject_cast<QMenu*>(window))
                    checkAccelerators(*window);
            const QStringList effects = changes(before, state(action.data()), m_closer->shown());
            report(
                place, text,
                (close == Close::Accept ? QStringLiteral("accepted: ") : QString()) +
                    (effects.isEmpty() ? QStringLiteral("NO EFFECT") : effects.join(QStringLiteral("; "))));
            if (effects.isEmpty()) {
                m_dead.insert(key, place + " \"" + text + '"');
                if (!m_again)
                    m_idle.insert(key, place + " \"" + text + '"');
            } else
                m_effective.insert(key);
            EXPECT_TRUE(m_closer->leftOpen().isEmpty()) << m_closer->leftOpen().join(u' ').toStdString();
            // With no board there, a generation started asks what to do
            // about the upload.
            const auto& shown = m_closer->shown();
            if (close == Close::Accept && !shown.empty() &&
                shown[0].className == "tolvane::gui::dialog::CodeGen") {
                m_generated = true;
                EXPECT_TRUE(shown.size() > 1 && shown[1].className == "QMessageBox")
                    << place.toStdString() << ": " << effects.join(u';').toStdString();
            }
            const bool dialog = !m_closer->shown().empty();
            reset();
            if (!dialog)
                return;
        }
    }

    // The shortcuts of every action the window offers, its menus' and tool
    // bars' among them: none that the desktop takes before the program sees
    // it, none that two actions share, which would make it choose neither.
    void checkShortcuts() {
        QSet<QAction*> offered;
        const std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& actions) {
            for (QAction* action : actions) {
                if (offered.contains(action))
                    continue;
                offered.insert(action);
                if (action->menu())
                    collect(action->menu()->actions());
            }
        };
        collect(m_window->actions());
        for (const QWidget* widget : m_window->findChildren<QWidget*>())
            collect(widget->actions());
        QMap<QString, QStringList> byKeys;
        for (const QAction* action : std::as_const(offered))
            for (const QKeySequence& keys : action->shortcuts()) {
                const QString named = keys.toString(QKeySequence::PortableText);
                if (const QString why = takenByTheDesktop(keys); !why.isEmpty())
                    ADD_FAILURE() << m_language.toStdString() << ": \"" << action->text().toStdString()
                                  << "\" has the shortcut " << named.toStdString() << ": " << why.toStdString();
                byKeys[named] << u'"' + action->text() + u'"';
            }
        for (auto shared = byKeys.cbegin(); shared != byKeys.cend(); ++shared)
            if (shared.value().size() > 1)
                ADD_FAILURE() << m_language.toStdString() << ": the shortcut " << shared.key().toStdString()
                              << " is shared by " << shared.value().join(u' ').toStdString();
    }

    // Exit, with the project changed: rejected, the question whether to
    // save keeps the window; accepted, the project is saved and the window
    // closes.
    void walkExit() {
        const auto& [source, at, text] = *m_exit;
        const QString place = placeOf(source.name, at);
        // The tabs' layout is part of the project.
        project()->setLayoutModified(true);
        ASSERT_TRUE(project()->isModified());
        for (const Close close : {Close::Reject, Close::Accept}) {
            m_closer->expect(close);
            EXPECT_TRUE(Popups::choose(source.open, at, text));
            const bool closed = QTest::qWaitFor([this] { return !m_window->isVisible(); }, 10000);
            const QStringList effects = changes({}, {}, m_closer->shown());
            report(place, text,
                   effects.join(QStringLiteral("; ")) + (closed ? " window closed" : " window open"));
            ASSERT_EQ(m_closer->shown().size(), 1u) << "Exit asked nothing about the changed project";
            EXPECT_EQ(closed, close == Close::Accept) << effects.join(u';').toStdString();
        }
        EXPECT_FALSE(project() && project()->isModified());
        m_window.reset();
        m_exit.reset();
    }

    // The entry's English text, which the German walk finds at the same
    // place, and the place.
    QString keyOf(const QString& id, const std::vector<int>& path, const QString& text) {
        const QString place = placeOf(id, path, false);
        if (m_language == QLatin1String("en"))
            m_englishKeys.insert(place, plain(text));
        return m_englishKeys.value(place, plain(text)) + keySeparator + place;
    }
    static constexpr QLatin1String keySeparator{" @ "};
    QString placeOf(const QString& source, const std::vector<int>& path, bool withLanguage = true) const {
        QStringList indices;
        for (const int index : path)
            indices << QString::number(index);
        const QString place = QStringLiteral("%1 [%2]").arg(source, indices.join(u'/'));
        return withLanguage ? m_language + QStringLiteral(": ") + place : place;
    }
    static QString plain(QString text) { return text.remove(u'&').remove(QStringLiteral("...")).trimmed(); }

    void report(const QString& place, const QString& text, const QString& outcome) {
        m_report << QStringLiteral("%1%2 \"%3\": %4").arg(m_again ? "again " : "", place, text, outcome);
    }

    void TearDown() override {
        QFile file(qPath(screenshotDirectory() / "walk.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QTextStream(&file) << m_report.join(u'\n') << '\n';
        for (const QString& clash : std::as_const(m_clashesMendedApart))
            QTextStream(&file) << "accelerator shared, mended apart: " << clash << '\n';
    }

    struct Exit {
        MenuSource source;
        std::vector<int> at;
        QString text;
    };
    std::optional<Exit> m_exit;
    bool m_again = false;
    // What the commands meet besides the demonstration as it opens, told in
    // the places of the report; empty for the demonstration alone.
    QString m_setting;
    bool m_generated = false;
    // By English text and place: commands that showed an effect, and those
    // that did not with where they are.
    QSet<QString> m_effective;
    QMap<QString, QString> m_dead;
    // Those of them that were offered enabled where the walk began.
    QMap<QString, QString> m_idle;
    std::set<QString> m_menusWalked;
    QMap<QString, QString> m_englishKeys;
    QStringList m_report;
};

TEST_F(WalkTest, EveryCommandOfTheWindowRunsInEnglishAndGerman) {
    walk(QStringLiteral("en"));
    walk(QStringLiteral("de"));
}

} // namespace
} // namespace walk_testing
