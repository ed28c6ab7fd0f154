#pragma once

#include <QTextEdit>

class QAction;

namespace zeb::qt::log {

// A read-only view of a log document that keeps the newest text in sight
// (its cursor stays at the end, where the lines come, unless the user or
// `reveal` puts it elsewhere); its context menu can offer a help action.
class View : public QTextEdit {
    Q_OBJECT

public:
    explicit View(QWidget* parent = nullptr);

    // Shows the document with the cursor at its end.
    void showLog(QTextDocument* document);
    // Shows and marks the last line that holds the text, at the top unless it
    // is on the last page; false, and nothing moved, when no line holds it.
    bool reveal(const QString& text);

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
