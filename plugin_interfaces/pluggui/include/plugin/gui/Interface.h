#pragma once

#include "plugin/plugin/Interface.h"

#include <cstdint>

namespace plugin::gui {

class DeviceDelegate;
class DeviceWidget;
class UnitDelegate;
class UnitWidget;

// The single interface object of a GUI plug-in library (Factory.h). A library
// overrides what it serves: for a type identifier it implements and a view it
// offers for that type ("dialog" or "schematic" for blocks, "dialog" or
// "toolbar" for devices) it makes a new widget on the delegate, without a
// parent, which then belongs to the host; null otherwise. With probe set it
// makes nothing and answers `offered<...>()`, so that the host learns whether
// the view exists.
class Interface : public ::plugin::plugin::Interface {
public:
    explicit Interface(const ::plugin::plugin::PluginInfo& info);
    Interface(const Interface&) = default;
    Interface& operator=(const Interface&) = default;
    ~Interface() override;

    void init() const override;
    void deinit() const override;

    virtual UnitWidget* loadUnitWidget(const char* type, const char* view, UnitDelegate& delegate,
                                       bool probe) const;
    virtual DeviceWidget* loadDeviceWidget(const char* type, const char* view, DeviceDelegate& delegate,
                                           bool probe) const;

    // The answer to a probe: not null, never to be used as a widget.
    template <class Widget> static Widget* offered() { return reinterpret_cast<Widget*>(std::uintptr_t{1}); }
};

} // namespace plugin::gui
