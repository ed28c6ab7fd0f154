#include "zeb/qt/UndoAction.h"

#include "zeb/qt/ActionText.h"
#include "zeb/qt/UndoCommand.h"
#include "zeb/qt/translation/Manager.h"

#include <QCoreApplication>
#include <QKeySequence>

namespace zeb::qt {

UndoAction::UndoAction(bool redo, QUndoStack* stack, QObject* parent)
    : QAction(parent), m_redo(redo), m_stack(stack) {
    if (stack)
        connect(stack, &QUndoStack::indexChanged, this, &UndoAction::translate);
    connect(&translation::Manager::singleton(), &translation::Manager::languageChanged, this,
            &UndoAction::translate);
    translate();
}

UndoAction::UndoAction(bool redo, QUndoGroup* group, QObject* parent)
    : QAction(parent), m_redo(redo), m_group(group) {
    if (group)
        connect(group, &QUndoGroup::indexChanged, this, &UndoAction::translate);
    connect(&translation::Manager::singleton(), &translation::Manager::languageChanged, this,
            &UndoAction::translate);
    translate();
}

template <typename Source> UndoAction* UndoAction::create(bool redo, Source* source, QObject* parent) {
    auto* action = new UndoAction(redo, source, parent);
    if (!source)
        return action;
    if (redo) {
        action->setEnabled(source->canRedo());
        action->setPrefixedText(source->redoText());
        connect(source, &Source::canRedoChanged, action, &UndoAction::setEnabled);
        connect(source, &Source::redoTextChanged, action, &UndoAction::setPrefixedText);
        connect(action, &UndoAction::triggered, source, &Source::redo);
    } else {
        action->setEnabled(source->canUndo());
        action->setPrefixedText(source->undoText());
        connect(source, &Source::canUndoChanged, action, &UndoAction::setEnabled);
        connect(source, &Source::undoTextChanged, action, &UndoAction::setPrefixedText);
        connect(action, &UndoAction::triggered, source, &Source::undo);
    }
    return action;
}

UndoAction* UndoAction::createUndoAction(QUndoStack* stack, QObject* parent) {
    return create(false, stack, parent);
}

UndoAction* UndoAction::createRedoAction(QUndoStack* stack, QObject* parent) {
    return create(true, stack, parent);
}

UndoAction* UndoAction::createUndoAction(QUndoGroup* group, QObject* parent) {
    return create(false, group, parent);
}

UndoAction* UndoAction::createRedoAction(QUndoGroup* group, QObject* parent) {
    return create(true, group, parent);
}

void UndoAction::setPrefixedText(const QString& text) {
    m_prefixedText = text;
    translate();
}

QUndoStack* UndoAction::currentStack() const {
    return m_group ? m_group->activeStack() : m_stack.data();
}

void UndoAction::translate() {
    QString text = m_prefixedText;
    const QUndoStack* stack = currentStack();
    if (stack && (m_redo ? stack->canRedo() : stack->canUndo())) {
        const auto* command =
            dynamic_cast<const UndoCommand*>(stack->command(stack->index() - (m_redo ? 0 : 1)));
        if (command && !command->actionText().isEmpty())
            text = command->actionText();
    }
    setShortcut(QKeySequence(m_redo ? QKeySequence::Redo : QKeySequence::Undo));
    // In the context of Qt's own undo stack, whose catalogue translates these words.
    QString label = m_redo ? QCoreApplication::translate("QUndoStack", "Redo", "DO NOT TRANSLATE!")
                           : QCoreApplication::translate("QUndoStack", "Undo", "DO NOT TRANSLATE!");
    // The command's text holds what the user typed.
    if (!text.isEmpty())
        label += u' ' + literalActionText(text);
    setText(label);
}

} // namespace zeb::qt
