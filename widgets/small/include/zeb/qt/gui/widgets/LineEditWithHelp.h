#pragma once

#include <QLineEdit>

namespace zeb::qt::gui::widgets {

// A line edit whose context menu ends with a help action.
class LineEditWithHelp : public QLineEdit {
public:
    // The line edit gets its parent when it is put into a layout or widget;
    // the help action is not owned.
    explicit LineEditWithHelp(QAction* helpAction = nullptr);

    void setHelpAction(QAction* helpAction) { m_helpAction = helpAction; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QAction* m_helpAction;
};

} // namespace zeb::qt::gui::widgets
