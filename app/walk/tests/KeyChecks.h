#pragma once

// What a person's keyboard meets in the program: shortcuts that the desktop
// takes before any program sees them.

#include <QKeySequence>
#include <QString>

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

} // namespace walk_testing
