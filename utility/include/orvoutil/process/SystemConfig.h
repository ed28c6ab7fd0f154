#pragma once

#include "util/KeyValue.h"

#include <string>

class QSettings;

namespace orvoutil::process {

// The installation directories as variables ("VELORIN_UNITS_DIR", ...), copied
// from the application's settings store, plus "VELORIN_BIN_DIR", the program's
// own directory. Every environment built from the process environment carries
// them. One process-wide table.
class SystemConfig : public util::KeyValue {
public:
    SystemConfig(const SystemConfig& other) = default;
    SystemConfig& operator=(const SystemConfig& other) = default;
    ~SystemConfig() override;

    // Built and filled by update on the first call.
    static SystemConfig& singleton();

    // Re-reads the settings store; a setting missing now keeps the value an
    // earlier update gave its variable.
    void update();
    // Makes sure the table exists, as singleton does.
    void init();
    // Empties the table; only update fills it again.
    void done();

private:
    SystemConfig();

    void addConfigVariable(const QSettings& settings, const std::string& key, const std::string& name);
};

} // namespace orvoutil::process
