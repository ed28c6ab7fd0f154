#pragma once

// Pop-up menus worked as a user works them: something opens the menu (a click
// on the menu bar, a context-menu event), the keyboard goes down its submenus
// (Right) and chooses an entry (Return), or the entries are read and every
// pop-up is closed (Escape). A timer follows the pop-ups as they come, so
// that a menu that runs its own loop (a context menu's exec) is worked the
// same way as one that does not; every wait has a bound.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

namespace walk_testing {

// An entry of a pop-up menu as it showed.
struct Entry {
    QPointer<QAction> action;
    QString text;
    bool separator = false;
    bool enabled = false;
    bool submenu = false;
};

class Popups {
public:
    using Open = std::function<void()>;

    // The entries of the menu that `path` (indices of entries with submenus)
    // leads to from the menu `open` shows; nothing when no menu came up.
    static std::optional<std::vector<Entry>> list(const Open& open, const std::vector<int>& path) {
        std::optional<std::vector<Entry>> entries;
        work(open, path, [&entries](QMenu& menu) {
            entries.emplace();
            for (QAction* action : menu.actions())
                entries->push_back({action, action->text(), action->isSeparator(), action->isEnabled(),
                                    action->menu() != nullptr});
            closeAll();
        });
        return entries;
    }

    // Chooses the entry that `path` leads to; false when a menu of the path
    // did not come up, or its entry there is no longer `text`. The entry's
    // action runs before this returns when the menu runs its own loop, and
    // otherwise as soon as events are handled.
    static bool choose(const Open& open, const std::vector<int>& path, const QString& text) {
        std::vector<int> menus(path.begin(), path.end() - 1);
        bool chosen = false;
        work(open, menus, [&](QMenu& menu) {
            const QList<QAction*> actions = menu.actions();
            const int index = path.back();
            if (index >= actions.size() || actions[index]->text() != text) {
                closeAll();
                return;
            }
            menu.setActiveAction(actions[index]);
            QTest::keyClick(&menu, Qt::Key_Return);
            chosen = true;
        });
        return chosen;
    }

    static void closeAll() {
        for (int i = 0; i < 10 && QApplication::activePopupWidget(); ++i)
            QApplication::activePopupWidget()->close();
    }

private:
    // Runs `atEnd` on the menu at the end of `path` once it shows.
    static void work(const Open& open, const std::vector<int>& path, const std::function<void(QMenu&)>& atEnd) {
        std::vector<QPointer<QMenu>> menus;
        bool done = false;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (done || !popup || (!menus.empty() && menus.back() == popup))
                return;
            menus.emplace_back(popup);
            const std::size_t level = menus.size() - 1;
            if (level == path.size()) {
                done = true;
                timer.stop();
                atEnd(*popup);
                return;
            }
            const QList<QAction*> actions = popup->actions();
            if (path[level] >= actions.size() || !actions[path[level]]->menu()) {
                done = true;
                closeAll();
                return;
            }
            popup->setActiveAction(actions[path[level]]);
            QTest::keyClick(popup, Qt::Key_Right);
        });
        timer.start();
        open();
        // The menu's own loop, when it has one, has ended by now.
        if (!QTest::qWaitFor([&] { return done; }, 5000))
            closeAll();
    }
};

} // namespace walk_testing
