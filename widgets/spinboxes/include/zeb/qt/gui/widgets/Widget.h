#pragma once

#include <QColor>

namespace zeb::qt::gui::widgets {

// Mixed into the toolkit's value widgets: re-colours the widget's base so that
// a user sees typed text that is not yet committed.
class Widget {
public:
    enum DisplayStyle { Normal = 0, Modified = 1, Highlighted = 2 };

    Widget() = default;
    Widget(const Widget&) = default;
    Widget& operator=(const Widget&) = default;
    virtual ~Widget() = default;

    DisplayStyle displayStyle() const { return m_displayStyle; }
    virtual void setDisplayStyle(DisplayStyle style);

    // Whether the widget restyles itself when its value or text changes.
    bool autoStyle() const { return m_autoStyle; }
    void setAutoStyle(bool autoStyle) { m_autoStyle = autoStyle; }

private:
    DisplayStyle m_displayStyle = Normal;
    bool m_autoStyle = true;
    // The widget's own base colour, taken the first time a style is applied.
    QColor m_savedBase;
    bool m_baseCaptured = false;
};

} // namespace zeb::qt::gui::widgets
