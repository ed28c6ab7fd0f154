#pragma once

#include <QDockWidget>

class QAction;

namespace zeb::qt::log {

// A dockable window showing the singleton log, kept in step with a checkable
// menu action: the action shows and hides the window, and the window's
// visibility checks and unchecks the action.
class Window : public QDockWidget {
    Q_OBJECT

public:
    // The log singleton must exist. The action may be null and is not owned.
    explicit Window(QAction* action, QWidget* parent = nullptr);

    void updateAction();
    // Shows the last line that holds the text: at once when the window is
    // shown, else when it is shown next (an error a box told of, say).
    void reveal(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void translate();
    void on_logmessage_triggered();

private:
    // Once the view is laid out and the lines on their way have come: the
    // line asked for, else the newest.
    void showAskedLine();

    QAction* m_action;
    QString m_asked;
};

} // namespace zeb::qt::log
