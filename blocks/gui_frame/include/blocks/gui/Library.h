#pragma once

#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/DeviceWidget.h"
#include "plugin/gui/Factory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitWidget.h"
#include "zeb/core/Log.h"

#include <cstring>
#include <exception>

namespace blocks::gui {

// One widget a GUI library makes: the type identifier and the view it answers,
// and the function that makes it on the host's delegate.
template <class Delegate, class Widget> struct Creator {
    const char* type;
    const char* view;
    Widget* (*make)(Delegate& delegate);
};

using UnitCreator = Creator<plugin::gui::UnitDelegate, plugin::gui::UnitWidget>;
using DeviceCreator = Creator<plugin::gui::DeviceDelegate, plugin::gui::DeviceWidget>;

template <class WidgetClass, class Delegate, class Widget> Widget* makeWidget(Delegate& delegate) {
    return new WidgetClass(delegate);
}

// The entry that makes a `WidgetClass` for the block type `type` and `view`.
template <class WidgetClass> constexpr UnitCreator unitWidget(const char* type, const char* view) {
    return {type, view, &makeWidget<WidgetClass, plugin::gui::UnitDelegate, plugin::gui::UnitWidget>};
}

// The entry that makes a `WidgetClass` for the device type `type` and `view`.
template <class WidgetClass> constexpr DeviceCreator deviceWidget(const char* type, const char* view) {
    return {type, view, &makeWidget<WidgetClass, plugin::gui::DeviceDelegate, plugin::gui::DeviceWidget>};
}

// Makes the widget of the first entry whose type and view equal the requested
// ones byte for byte; with `probe` set only says whether there is one. Nothing
// for any other pair. A widget whose construction fails is logged with its
// type and view and not made: no exception reaches the host.
template <class Delegate, class Widget, std::size_t count>
Widget* load(const Creator<Delegate, Widget> (&creators)[count], const char* type, const char* view,
             Delegate& delegate, bool probe) noexcept {
    if (!type || !view)
        return nullptr;
    for (const Creator<Delegate, Widget>& entry : creators) {
        if (std::strcmp(type, entry.type) != 0 || std::strcmp(view, entry.view) != 0)
            continue;
        if (probe)
            return plugin::gui::Interface::offered<Widget>();
        try {
            return entry.make(delegate);
        } catch (const std::exception& error) {
            zeb::core::Log::singleton() << "Error: the " << view << " of \"" << type
                                        << "\" could not be made: " << error.what() << '\n';
        } catch (...) {
            zeb::core::Log::singleton()
                << "Error: the " << view << " of \"" << type << "\" could not be made\n";
        }
        return nullptr;
    }
    return nullptr;
}

// The interface object of a block GUI library: it serves block widgets only.
template <const auto& creators> class UnitLibrary : public plugin::gui::Interface {
public:
    UnitLibrary(const char* vendor, const char* name)
        : Interface(plugin::plugin::PluginInfo(vendor, name, "not specified", -1, -1, -1, -1)) {}

    plugin::gui::UnitWidget* loadUnitWidget(const char* type, const char* view,
                                            plugin::gui::UnitDelegate& delegate, bool probe) const override {
        return load(creators, type, view, delegate, probe);
    }
};

// The interface object of a device GUI library: it serves device widgets only.
template <const auto& creators> class DeviceLibrary : public plugin::gui::Interface {
public:
    DeviceLibrary(const char* vendor, const char* name)
        : Interface(plugin::plugin::PluginInfo(vendor, name, "not specified", -1, -1, -1, -1)) {}

    plugin::gui::DeviceWidget* loadDeviceWidget(const char* type, const char* view,
                                                plugin::gui::DeviceDelegate& delegate,
                                                bool probe) const override {
        return load(creators, type, view, delegate, probe);
    }
};

} // namespace blocks::gui

// Makes the source file a GUI library: its interface object `PlugguiInterface`,
// of the kind `library` (UnitLibrary or DeviceLibrary) and made from entries of
// `Creator` (UnitCreator or DeviceCreator), names the library by `vendor` and
// `name` and serves the entries listed after them; the export
// `plugguiInterface` hands the object out.
#define BLOCKS_GUI_LIBRARY_OF(library, Creator, vendor, name, ...)                                           \
    namespace {                                                                                              \
    constexpr ::blocks::gui::Creator guiCreators[] = {__VA_ARGS__};                                          \
    class PlugguiInterface : public ::blocks::gui::library<guiCreators> {                                    \
    public:                                                                                                  \
        PlugguiInterface() : library(vendor, name) {}                                                        \
    };                                                                                                       \
    }                                                                                                        \
    PLUGGUI_DEFINE_INTERFACE(PlugguiInterface)

// Written once at the end of a block GUI library, without a semicolon, after
// `using namespace blocks::gui;`:
//     BLOCK_GUI_LIBRARY("ZEB GmbH", "Constant",
//                       unitWidget<ConstantSchematic>("ZEB GmbH Constant", "schematic"))
#define BLOCK_GUI_LIBRARY(vendor, name, ...)                                                                 \
    BLOCKS_GUI_LIBRARY_OF(UnitLibrary, UnitCreator, vendor, name, __VA_ARGS__)

// The same for the GUI library of a device type, with deviceWidget entries.
#define DEVICE_GUI_LIBRARY(vendor, name, ...)                                                                \
    BLOCKS_GUI_LIBRARY_OF(DeviceLibrary, DeviceCreator, vendor, name, __VA_ARGS__)
