/*
 * Supplies the variable operations behind RoutedDataCallback, one template per operation for every
 * kind of variable, and the transaction calls. Each operation fetches a callback once, tests it
 * and then uses that same pointer.
 */
#include "plugin/gui/RoutedDataCallback.h"

#include "plugin/gui/PluginCallback.h"
#include "plugin/simulation/DataCallbackByKindDefinitions.h"

namespace plugin::simulation {

using ::plugin::gui::RoutedDataCallback;
using zeb::core::variant::Variant;

// Must stand before the explicit instantiation below, which needs these operations.
template <> struct VariableOperations<RoutedDataCallback> {
    template <VariableKind kind> static Variant read(const RoutedDataCallback& host, const char* name) {
        const DataCallback* engine = host.engineSideNow();
        return engine ? readFrom<kind>(*engine, name) : Variant();
    }
    template <VariableKind kind>
    static void write(RoutedDataCallback& host, const char* name, const Variant& value) {
        if (::plugin::gui::PluginCallback* gui = host.guiSideNow())
            writeTo<kind>(*gui, name, value);
        // Independent of the GUI side: the engine side gets the value even when there is no GUI
        // side.
        if (DataCallback* engine = host.engineSideNow()) {
            writeTo<kind>(*engine, name, value);
            // Called on the engine side itself; the host's own setValueChangedAsync does nothing.
            engine->setValueChangedAsync();
        }
    }
    template <VariableKind kind>
    static Variant getProperty(const RoutedDataCallback& host, const char* name, const char* property) {
        const DataCallback* engine = host.engineSideNow();
        return engine ? getPropertyFrom<kind>(*engine, name, property) : Variant();
    }
    template <VariableKind kind>
    static bool setProperty(RoutedDataCallback& host, const char* name, const char* property,
                            const Variant& value) {
        DataCallback* engine = host.engineSideNow();
        // False without an engine side, where the property is not set anywhere.
        return engine && setPropertyOf<kind>(*engine, name, property, value);
    }
};

// The instantiation that the extern template declaration in the header relies on.
template class DataCallbackByKind<RoutedDataCallback, DataCallback>;

} // namespace plugin::simulation

namespace plugin::gui {

void RoutedDataCallback::beginTransaction(const QString& description) {
    if (PluginCallback* gui = guiSideNow())
        gui->beginTransaction(description);
}

void RoutedDataCallback::endTransaction() {
    if (PluginCallback* gui = guiSideNow())
        gui->endTransaction();
}

} // namespace plugin::gui
