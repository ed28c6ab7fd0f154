#pragma once

#include <QAction>
#include <QPointer>
#include <QUndoGroup>
#include <QUndoStack>

namespace zeb::qt {

// An undo or redo action bound to an undo stack or group: enabled while there
// is something to undo (redo), labelled with the command's text ("Undo Move")
// in the current language.
class UndoAction : public QAction {
    Q_OBJECT

public:
    static UndoAction* createUndoAction(QUndoStack* stack, QObject* parent);
    static UndoAction* createRedoAction(QUndoStack* stack, QObject* parent);
    static UndoAction* createUndoAction(QUndoGroup* group, QObject* parent);
    static UndoAction* createRedoAction(QUndoGroup* group, QObject* parent);

public slots:
    void setPrefixedText(const QString& text);
    void translate();

private:
    UndoAction(bool redo, QUndoStack* stack, QObject* parent);
    UndoAction(bool redo, QUndoGroup* group, QObject* parent);

    template <typename Source> static UndoAction* create(bool redo, Source* source, QObject* parent);

    QUndoStack* currentStack() const;

    QString m_prefixedText;
    bool m_redo;
    QPointer<QUndoStack> m_stack;
    QPointer<QUndoGroup> m_group;
};

} // namespace zeb::qt
