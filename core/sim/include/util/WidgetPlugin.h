#pragma once

namespace util {

// A plug-in holder whose object offers a settings widget.
template <class WidgetType> class WidgetPlugin {
public:
    // Null when there is no object or the object has no widget.
    virtual WidgetType* getWidget() = 0;

protected:
    ~WidgetPlugin() = default;
};

} // namespace util
