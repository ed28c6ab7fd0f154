/*
 * Finds a serial port by identifier or by description, searching from the root directory, and
 * returns its name as a malloc'd C string.
 */
#include "SerialDevices.h"
#include "orvocom/com/Serial.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace orvocom::com {

namespace {

// The caller releases the copy with free.
char* serialMallocCopy(const std::string& text) {
    char* copy = ::strdup(text.c_str());
    // strdup reports exhaustion by null, turned into an exception here.
    if (!copy)
        throw std::bad_alloc();
    return copy;
}

} // namespace

char* Serial::getDeviceByID(const char* identifier) {
    return serialMallocCopy(portByIdentifier("/", identifier));
}

char* Serial::getDeviceByName(const char* description) {
    return serialMallocCopy(portByDescription("/", description));
}

} // namespace orvocom::com
