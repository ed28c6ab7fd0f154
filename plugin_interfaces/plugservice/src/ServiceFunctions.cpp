/*
 * Forwards each exported function to the matching virtual method of the service. The typed
 * functions hold no logic of their own: they pass a pointer to the method to the read or write
 * template, where null checks and value handling are written once. The program identifier goes to
 * the service directly. Nothing is kept between calls, so whatever state there is lies in the
 * service.
 */
#include "plugin/service/ServiceFunctions.h"

using plugin::service::Service;

namespace {

// T is deduced from both the value pointer and the method, and the two must agree. Pairing a short
// pointer with &Service::readInt32 therefore fails to compile instead of reading the wrong width.
template <class T>
bool read(Service* service, unsigned short objectId, T* value,
          bool (Service::*operation)(const unsigned short&, T&)) {
    // Returns before the service is called, so a null argument causes no access to the object at
    // all.
    if (!service || !value) {
        return false;
    }
    // A service that fails without setting the value must not hand on stale memory.
    T temporary{};
    // The call through the method pointer is still virtual and reaches the override of the derived
    // service.
    const bool result = (service->*operation)(objectId, temporary);
    *value = temporary;
    // The value was stored whatever the result: a service that sets 7 and then fails gives the
    // caller 7 and false, one that sets nothing gives 0 and false.
    return result;
}

// The const in the method's type keeps a read method from being passed here by mistake, as T would
// then not match.
template <class T>
bool write(Service* service, unsigned short objectId, T value,
           bool (Service::*operation)(const unsigned short&, const T&)) {
    // The null test must stand first, as && then skips the call.
    return service && (service->*operation)(objectId, value);
}

} // namespace

extern "C" {

// Has no temporary, so when the service fails without setting the identifier, the caller's
// variable keeps its earlier content.
bool service_getProgramId(Service* service, unsigned* identifier) {
    return service && identifier && service->getProgramId(*identifier);
}

// The exported functions from here on differ only in value type and method; a new type needs such
// a pair here and its declarations in the header.
bool service_readInt8(Service* service, unsigned short objectId, signed char* value) {
    return read(service, objectId, value, &Service::readInt8);
}

bool service_writeInt8(Service* service, unsigned short objectId, signed char value) {
    return write(service, objectId, value, &Service::writeInt8);
}

bool service_readInt16(Service* service, unsigned short objectId, short* value) {
    return read(service, objectId, value, &Service::readInt16);
}

bool service_writeInt16(Service* service, unsigned short objectId, short value) {
    return write(service, objectId, value, &Service::writeInt16);
}

bool service_readInt32(Service* service, unsigned short objectId, int* value) {
    return read(service, objectId, value, &Service::readInt32);
}

bool service_writeInt32(Service* service, unsigned short objectId, int value) {
    return write(service, objectId, value, &Service::writeInt32);
}

bool service_readInt64(Service* service, unsigned short objectId, std::int64_t* value) {
    return read(service, objectId, value, &Service::readInt64);
}

bool service_writeInt64(Service* service, unsigned short objectId, std::int64_t value) {
    return write(service, objectId, value, &Service::writeInt64);
}

bool service_readUInt8(Service* service, unsigned short objectId, unsigned char* value) {
    return read(service, objectId, value, &Service::readUInt8);
}

bool service_writeUInt8(Service* service, unsigned short objectId, unsigned char value) {
    return write(service, objectId, value, &Service::writeUInt8);
}

bool service_readUInt16(Service* service, unsigned short objectId, unsigned short* value) {
    return read(service, objectId, value, &Service::readUInt16);
}

bool service_writeUInt16(Service* service, unsigned short objectId, unsigned short value) {
    return write(service, objectId, value, &Service::writeUInt16);
}

bool service_readUInt32(Service* service, unsigned short objectId, unsigned int* value) {
    return read(service, objectId, value, &Service::readUInt32);
}

bool service_writeUInt32(Service* service, unsigned short objectId, unsigned int value) {
    return write(service, objectId, value, &Service::writeUInt32);
}

bool service_readUInt64(Service* service, unsigned short objectId, std::uint64_t* value) {
    return read(service, objectId, value, &Service::readUInt64);
}

bool service_writeUInt64(Service* service, unsigned short objectId, std::uint64_t value) {
    return write(service, objectId, value, &Service::writeUInt64);
}

bool service_readFloat(Service* service, unsigned short objectId, float* value) {
    return read(service, objectId, value, &Service::readFloat);
}

bool service_writeFloat(Service* service, unsigned short objectId, float value) {
    return write(service, objectId, value, &Service::writeFloat);
}

bool service_readDouble(Service* service, unsigned short objectId, double* value) {
    return read(service, objectId, value, &Service::readDouble);
}

bool service_writeDouble(Service* service, unsigned short objectId, double value) {
    return write(service, objectId, value, &Service::writeDouble);
}

bool service_readBool(Service* service, unsigned short objectId, bool* value) {
    return read(service, objectId, value, &Service::readBool);
}

bool service_writeBool(Service* service, unsigned short objectId, bool value) {
    return write(service, objectId, value, &Service::writeBool);
}

} // extern "C"
