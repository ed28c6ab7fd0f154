#pragma once

#include <QMainWindow>
#include <functional>

class QGraphicsView;

namespace tolvane::project {

class Project;
class View;

// The page of one program tab of a project's view: the operations the view
// and the global view actions use whatever the program's kind.
class TabView : public QMainWindow {
    Q_OBJECT

public:
    explicit TabView(View* view);

    // Whether this is the current tab of the active project.
    virtual bool isActive() const = 0;
    virtual void setMagnifierEnabled(bool on) = 0;
    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    virtual void fit() {}

    View* view() const { return m_view; }

protected:
    // True when the page is the current one of its tab widget and `project`
    // is the manager's active project.
    bool isCurrentTabOf(const Project* project) const;
    // The magnifier's cursor over the viewport while on, the default off.
    static void showMagnifierCursor(QGraphicsView& graphicsView, bool on);
    // Runs an edit the user asked for; a refusal is logged under `what`,
    // never passed on into the event loop.
    static void runEdit(const QString& what, const std::function<void()>& edit);

private:
    View* const m_view;
};

} // namespace tolvane::project
