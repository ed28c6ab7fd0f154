#pragma once

// What a person's keyboard meets in the program: shortcuts that the desktop
// takes before any program sees them, and accelerators (the underlined
// letter of "&Save") that two entries of one menu or one window share, so
// that the key no longer chooses an entry but only moves between them.

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace walk_testing {

// Why the desktop takes the keys, empty when it leaves them to the program.
inline QString takenByTheDesktop(const QKeySequence& keys) {
    if (keys.isEmpty())
        return {};
    const QKeyCombination chord = keys[0];
    const Qt::KeyboardModifiers modifiers = chord.keyboardModifiers();
    const Qt::Key key = chord.key();
    if (modifiers.testFlag(Qt::MetaModifier))
        return QStringLiteral("the desktop keeps the Super key for itself");
    if (key == Qt::Key_Print)
        return QStringLiteral("the desktop takes a screenshot");
    if (modifiers == (Qt::ControlModifier | Qt::AltModifier)) {
        if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
            return QStringLiteral("X switches to a text console");
        switch (key) {
        case Qt::Key_Backspace:
            return QStringLiteral("X ends the session where the key is on");
        case Qt::Key_Delete:
            return QStringLiteral("the desktop offers to log out");
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            return QStringLiteral("the desktop switches workspaces");
        case Qt::Key_L:
            return QStringLiteral("the desktop locks the screen");
        case Qt::Key_T:
            return QStringLiteral("the desktop opens a terminal");
        default:
            return {};
        }
    }
    if (modifiers == Qt::AltModifier) {
        switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_F1:
        case Qt::Key_F2:
        case Qt::Key_F4:
        case Qt::Key_F7:
        case Qt::Key_F8:
        case Qt::Key_Space:
            return QStringLiteral("the window manager switches, moves or closes windows with it");
        default:
            return {};
        }
    }
    return {};
}

// The accelerators that more than one of the texts carries, each with the
// texts, e.g. "Alt+S: "&Speichern" "&Schließen"".
inline QStringList acceleratorClashes(const QStringList& texts) {
    QMap<QString, QStringList> byKey;
    for (const QString& text : texts) {
        const QString key = QKeySequence::mnemonic(text).toString(QKeySequence::PortableText);
        if (!key.isEmpty())
            byKey[key] << u'"' + text + u'"';
    }
    QStringList clashes;
    for (auto entry = byKey.cbegin(); entry != byKey.cend(); ++entry)
        if (entry.value().size() > 1)
            clashes << entry.key() + QStringLiteral(": ") + entry.value().join(u' ');
    return clashes;
}

// The texts of a window's shown widgets that an accelerator reaches:
// buttons, labels that name a field, group boxes and tabs.
inline QStringList acceleratedTexts(const QWidget& window) {
    QStringList texts;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() != &window || !widget->isVisible())
            continue;
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << button->text();
        else if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->buddy())
            texts << label->text();
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            texts << group->title();
        else if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
            for (int tab = 0; tab < tabs->count(); ++tab)
                if (tabs->isTabVisible(tab))
                    texts << tabs->tabText(tab);
    }
    return texts;
}

} // namespace walk_testing
