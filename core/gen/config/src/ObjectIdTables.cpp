#include "ObjectIdTables.h"

#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/RemoteSession.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Variable.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/Port.h"
#include "orvogen/sdf/StateVariable.h"
#include "orvogen/sdf/gen/session/PortMappingSession.h"
#include "util/CIdentifier.h"
#include "util/Exception.h"
#include "util/InQuotes.h"
#include "util/IndentStream.h"

#include <map>
#include <sstream>

namespace orvogen::gen::config {

namespace {

std::string lowerCaseHex(unsigned value) {
    std::ostringstream text;
    text << std::hex << value;
    return text.str();
}

const char* accessFlags(ServiceAccess access) {
    switch (access) {
    case ServiceAccess::none:
        break;
    case ServiceAccess::read:
        return "MODE_READ";
    case ServiceAccess::readWrite:
        return "MODE_READ | MODE_WRITE";
    }
    return "MODE_NONE";
}

// Distinguishes the tables of one C type's rows.
const char* accessWord(ServiceAccess access) {
    switch (access) {
    case ServiceAccess::none:
        break;
    case ServiceAccess::read:
        return "read";
    case ServiceAccess::readWrite:
        return "read_write";
    }
    return "none";
}

// The C expression of the variable's place on the board: the port buffer of
// a connector, or the member of a block instance's state.
std::string locationOf(const std::shared_ptr<orvogen::model::Variable>& variable,
                       const orvogen::sdf::Model& subprogram, std::uint32_t index,
                       session::CodegenSession& session) {
    auto& identifiers = *session.getSerializationIdSession();
    const std::string& prefix = session.getPrefix();
    if (index == ServiceVariableGroup::noIndex) {
        const auto port = session.getPortMappingSession()->findPort(
            std::dynamic_pointer_cast<orvogen::sdf::Connector>(variable));
        if (!port)
            throw util::Exception("The service variable " + util::inQuotes(variable->getVarName()) +
                                  " of subprogram " + util::inQuotes(subprogram.getName().toStdString()) +
                                  " has no port buffer!");
        return prefix + port->getIdentifier(identifiers);
    }
    const auto& state = dynamic_cast<const orvogen::sdf::StateVariable&>(*variable);
    return prefix + "state_" + subprogram.getIdentifier(identifiers) + "_instance_" +
           state.getActor()->getActorTypeSpecialization()->getIdentifier(identifiers, nullptr) + "[" +
           std::to_string(index) + "]." + variable->getVarName();
}

} // namespace

void writeProgramIdentifier(std::ostream& out, std::uint32_t programId) {
    out << "/* Note: We do not put service_program_id into ROM, because we want to be able */\n"
           "/*       to directly copy the value to the output buffer when marshalling!     */\n"
           "VN_RAM_CONST(uint32_t) service_program_id = 0x"
        << lowerCaseHex(programId) << ";\n\n";
}

void writeObjectIdTables(std::ostream& out, const ServiceVariableMap& variables,
                         session::CodegenSession& session) {
    const std::string& prefix = session.getPrefix();
    auto& remote = *session.getRemoteSession();
    out << "/* Protocol dependent object identifier alignment. */\n#define OBJECT_ID_ALIGNMENT 2\n\n";
    out << "/* Type definition for an object identifier table item. */\ntypedef struct\n{\n"
        << util::indent << "uint16_t base; /* Lowest object identifier used for this row */\n"
        << "uint16_t max; /* Highest object identifier used for this row */\n"
        << "uint8_t size; /* Data type size of all data in this row */\n"
        << "uint8_t flags; /* Access mode flags (e.g., read-only, read-write) */\n"
        << "vn_service_marshalCallback_t marshal_cb; /* Marshal callback used when sending data */\n"
        << "vn_service_demarshalCallback_t demarshal_cb; /* Demarshal callback used when receiving data */\n"
        << "VN_RAM_CONST(void)** table; /* Pointer to actual object identifier mapping table */\n"
        << util::rev_indent << "} " << prefix << "object_id_table_t;\n\n";

    std::map<std::string, unsigned> rowsOfType;
    for (const auto& [row, group] : variables)
        ++rowsOfType[row.cType];
    std::ostringstream rows;
    for (const auto& [row, group] : variables) {
        const std::string& cType = row.cType;
        const std::string escaped = util::escapeCIdentifier(cType);
        const unsigned size = (group.width + 7) / 8;
        const unsigned unit = remote.getObjectIdUnit();
        const unsigned perVariable = (size + unit - 1) / unit;
        const std::string table = prefix + "object_id_to_address_" + escaped +
                                  (rowsOfType[cType] > 1 ? std::string("_") + accessWord(row.access) : "") +
                                  "_table";
        out << "/* Object identifier mapping for " << cType << " */\n";
        out << "VN_RAM_CONST(void)* " << table << "[" << group.variables.size() << "] =\n{\n" << util::indent;
        unsigned base = 0;
        for (auto entry = group.variables.beginInOrder(); entry != group.variables.endInOrder(); ++entry) {
            const auto& [variable, place] = **entry;
            const unsigned id = remote.allocateObjectId(static_cast<std::uint16_t>(size));
            remote.registerVariable(variable, static_cast<std::uint16_t>(id));
            if (entry == group.variables.beginInOrder())
                base = id;
            out << "(VN_RAM_CONST(void)*)&" << locationOf(variable, *place.first, place.second, session)
                << ", /* #" << id << " (0x" << lowerCaseHex(id) << ") */\n";
        }
        out << util::rev_indent << "};\n\n";
        const unsigned max = base + (static_cast<unsigned>(group.variables.size()) - 1) * perVariable;
        rows << "{ 0x" << lowerCaseHex(base) << ", 0x" << lowerCaseHex(max) << ", " << size << ", "
             << accessFlags(row.access) << ", &vn_service_marshal_" << escaped << ", &vn_service_demarshal_"
             << escaped << ", &" << table << "[0] }, /* " << group.variables.size() << "x */\n";
    }

    out << "/* Object identifier tables, grouped by data type and flags */\n";
    out << "VN_RAM_CONST(" << prefix << "object_id_table_t) " << prefix << "object_id_tables["
        << variables.size() << "] =\n{\n"
        << util::indent << rows.str() << util::rev_indent << "};\n\n";
}

} // namespace orvogen::gen::config
