#pragma once

#include "util/unordered_map.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace orvogen::model {
class Variable;
}

namespace orvogen::sdf {
class Model;
}

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::gen {

// What the PC may do with a service variable.
enum class ServiceAccess { none, read, readWrite };

// A row of the object identifier tables: the service variables of one C type
// and one access, so that every variable is guarded by its own access.
struct ServiceRow {
    std::string cType;
    ServiceAccess access;

    auto operator<=>(const ServiceRow&) const = default;
};

// The service variables of one row.
struct ServiceVariableGroup {
    // The instance index of a connector, which belongs to no block instance.
    static constexpr std::uint32_t noIndex = 0xFFFFFFFFu;
    using Variables = util::unordered_map<std::shared_ptr<orvogen::model::Variable>,
                                          std::pair<const orvogen::sdf::Model*, std::uint32_t>,
                                          std::less<std::shared_ptr<orvogen::model::Variable>>>;

    std::uint32_t width = 0; // bits
    // Each with its subprogram and instance index, in the order first added.
    Variables variables;
};

// By C type name, then access.
using ServiceVariableMap = std::map<ServiceRow, ServiceVariableGroup>;

// Collects what the board's service offers, subprogram by subprogram: at
// service level 1 the value of every service interface block, read-only when
// the block says so; at level 2 the state of every block instance and every
// connector that has a port, with their own access. Texts and types without a
// size are left out with a note.
class ServiceVariableCollector {
public:
    explicit ServiceVariableCollector(session::CodegenSession& session) : m_session(session) {}

    // `needsHeader` is called for a subprogram whose header the configuration
    // source includes to reach the subprogram's variables.
    void collect(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                 const std::function<void(const orvogen::sdf::Model&)>& needsHeader);
    const ServiceVariableMap& variables() const { return m_variables; }

private:
    void collectStates(const orvogen::sdf::Model& subprogram);
    void collectServiceInterfaces(const orvogen::sdf::Model& subprogram,
                                  const std::function<void(const orvogen::sdf::Model&)>& needsHeader);
    void collectPorts(const orvogen::sdf::Model& subprogram,
                      const std::function<void(const orvogen::sdf::Model&)>& needsHeader);
    void add(const std::shared_ptr<orvogen::model::Variable>& variable, const orvogen::sdf::Model& subprogram,
             std::uint32_t index, ServiceAccess access);

    session::CodegenSession& m_session;
    ServiceVariableMap m_variables;
};

} // namespace orvogen::gen
