#pragma once

#include <QTextEdit>

class QAction;

namespace zeb::qt::log {

// A read-only view of a log document that keeps the newest text in sight; its
// context menu can offer a help action.
class View : public QTextEdit {
    Q_OBJECT

public:
    explicit View(QWidget* parent = nullptr);

    // Null removes the help entry; the action is not owned.
    void setHelpAction(QAction* action);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private slots:
    void on_textChanged();

private:
    QAction* m_helpAction = nullptr;
};

} // namespace zeb::qt::log
