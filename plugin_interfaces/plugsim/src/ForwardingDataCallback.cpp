/*
 * Implements the data operations of a plug-in object by passing each one to another DataCallback.
 * The target comes from currentDataCallback(), which is asked again for every operation, so the
 * object keeps no pointer that could go stale when the target changes.
 */
#include "plugin/simulation/ForwardingDataCallback.h"

#include "plugin/simulation/DataCallbackByKindDefinitions.h"

namespace plugin::simulation {

using zeb::core::variant::Variant;

// Supplies the per-kind operations for this host. The kind is a template argument, so the matching
// function of the target is chosen at compile time.
template <> struct VariableOperations<ForwardingDataCallback> {
    template <VariableKind kind> static Variant read(const ForwardingDataCallback& host, const char* name) {
        return readFrom<kind>(*host.currentDataCallback(), name);
    }
    template <VariableKind kind>
    static void write(ForwardingDataCallback& host, const char* name, const Variant& value) {
        writeTo<kind>(*host.currentDataCallback(), name, value);
    }
    template <VariableKind kind>
    static Variant getProperty(const ForwardingDataCallback& host, const char* name, const char* property) {
        return getPropertyFrom<kind>(*host.currentDataCallback(), name, property);
    }
    template <VariableKind kind>
    static bool setProperty(ForwardingDataCallback& host, const char* name, const char* property,
                            const Variant& value) {
        return setPropertyOf<kind>(*host.currentDataCallback(), name, property, value);
    }
};

// Explicit instantiation generates the member functions here; the specialization above has to come
// first, or the primary template would be used.
template class DataCallbackByKind<ForwardingDataCallback, DataCallback>;

void ForwardingDataCallback::beginTransaction(const QString& description) {
    currentDataCallback()->beginTransaction(description);
}
void ForwardingDataCallback::endTransaction() {
    currentDataCallback()->endTransaction();
}
void ForwardingDataCallback::setValueChangedAsync() {
    currentDataCallback()->setValueChangedAsync();
}

} // namespace plugin::simulation
