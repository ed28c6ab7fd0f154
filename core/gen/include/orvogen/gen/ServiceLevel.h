#pragma once

namespace orvogen::gen {

// What the generated board program offers the PC besides running.
enum class ServiceLevel : unsigned {
    none = 0,    // nothing
    service = 1, // the service interface: chosen variables readable and writable by identifier
    debug = 2,   // the service interface over every block state and port, and state markers
};

} // namespace orvogen::gen
