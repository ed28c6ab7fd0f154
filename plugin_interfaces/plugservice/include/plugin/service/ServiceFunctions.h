/*
 * Offers a service's typed reads and writes as one pair of functions for each value type, plus one
 * function for the program identifier. The service is the first argument and the bool result tells
 * success; a read delivers its value through the pointer that comes last. C linkage allows no
 * overloads, which is why the value type is part of each name. The exported name carries no
 * parameter types either, so a caller that looks a function up by name must cast it to the exact
 * signature itself.
 */
#pragma once

#include "plugin/service/Service.h"

#include <cstdint>

// The typed object access of plugin::service::Service as plain functions with C
// linkage, for programs that cannot call virtual functions across a library
// border. Every function answers false for a null service. A read stores zero
// when the service leaves the value alone, and leaves a null value pointer alone.

#define PLUGSERVICE_API __attribute__((visibility("default")))

extern "C" {

// Hands the caller's variable straight to the service, so unlike the typed reads it does not store
// zero when the service leaves the variable alone. A null identifier yields false.
PLUGSERVICE_API bool service_getProgramId(plugin::service::Service* service, unsigned* identifier);

// A false result does not mean that the value is untouched: with a valid service and pointer it is
// overwritten, by what the service set or by zero.
PLUGSERVICE_API bool service_readInt8(plugin::service::Service* service, unsigned short objectId,
                                      signed char* value);
// The value comes by copy, though the service itself takes a reference, so the caller needs no
// variable that outlives the call.
PLUGSERVICE_API bool service_writeInt8(plugin::service::Service* service, unsigned short objectId,
                                       signed char value);
PLUGSERVICE_API bool service_readInt16(plugin::service::Service* service, unsigned short objectId,
                                       short* value);
PLUGSERVICE_API bool service_writeInt16(plugin::service::Service* service, unsigned short objectId,
                                        short value);
PLUGSERVICE_API bool service_readInt32(plugin::service::Service* service, unsigned short objectId,
                                       int* value);
PLUGSERVICE_API bool service_writeInt32(plugin::service::Service* service, unsigned short objectId,
                                        int value);
// The pointer must be to std::int64_t itself; a 64-bit integer type that is merely of equal size
// does not convert to it.
PLUGSERVICE_API bool service_readInt64(plugin::service::Service* service, unsigned short objectId,
                                       std::int64_t* value);
PLUGSERVICE_API bool service_writeInt64(plugin::service::Service* service, unsigned short objectId,
                                        std::int64_t value);
PLUGSERVICE_API bool service_readUInt8(plugin::service::Service* service, unsigned short objectId,
                                       unsigned char* value);
PLUGSERVICE_API bool service_writeUInt8(plugin::service::Service* service, unsigned short objectId,
                                        unsigned char value);
PLUGSERVICE_API bool service_readUInt16(plugin::service::Service* service, unsigned short objectId,
                                        unsigned short* value);
PLUGSERVICE_API bool service_writeUInt16(plugin::service::Service* service, unsigned short objectId,
                                         unsigned short value);
PLUGSERVICE_API bool service_readUInt32(plugin::service::Service* service, unsigned short objectId,
                                        unsigned int* value);
PLUGSERVICE_API bool service_writeUInt32(plugin::service::Service* service, unsigned short objectId,
                                         unsigned int value);
PLUGSERVICE_API bool service_readUInt64(plugin::service::Service* service, unsigned short objectId,
                                        std::uint64_t* value);
PLUGSERVICE_API bool service_writeUInt64(plugin::service::Service* service, unsigned short objectId,
                                         std::uint64_t value);
PLUGSERVICE_API bool service_readFloat(plugin::service::Service* service, unsigned short objectId,
                                       float* value);
PLUGSERVICE_API bool service_writeFloat(plugin::service::Service* service, unsigned short objectId,
                                        float value);
PLUGSERVICE_API bool service_readDouble(plugin::service::Service* service, unsigned short objectId,
                                        double* value);
PLUGSERVICE_API bool service_writeDouble(plugin::service::Service* service, unsigned short objectId,
                                         double value);
// With false in the value, only the result tells a stored false from a failed read.
PLUGSERVICE_API bool service_readBool(plugin::service::Service* service, unsigned short objectId,
                                      bool* value);
PLUGSERVICE_API bool service_writeBool(plugin::service::Service* service, unsigned short objectId,
                                       bool value);

} // extern "C"
