#include "LocalServiceFunctions.h"

namespace orvogen::gen::config {

namespace {

struct LocalServiceFunction {
    const char* signature;
    // Every parameter, so that a body that uses none of them can say so.
    const char* unusedParameters;
};

const LocalServiceFunction flagsFunction = {
    "vn_service_status_t vn_localService_getFlags (void* internal, vn_service_object_t object, "
    "vn_service_flags_t* buffer) {",
    "(void)internal; (void)object; (void)buffer;"};
const LocalServiceFunction readFunction = {"vn_service_status_t vn_localService_read (void* internal, "
                                           "vn_service_object_t object, void* buffer, uint8_t* size) {",
                                           "(void)internal; (void)object; (void)buffer; (void)size;"};
const LocalServiceFunction writeFunction = {"vn_service_status_t vn_localService_write (void* internal, "
                                            "vn_service_object_t object, void* value, uint8_t* size) {",
                                            "(void)internal; (void)object; (void)value; (void)size;"};

void writeBody(std::ostream& out, const LocalServiceFunction& function, const std::string& body) {
    out << "\n" << function.signature << "\n" << body << "}\n";
}

// The request's size and the row's flags are checked before anything is
// copied, so that a request never reaches past the caller's value nor changes
// a variable the row does not let it change. Then the row's size is handed back.
std::string rowChecks(const std::string& tables, const char* mode) {
    return "\t\t\tif (*size != 0 && " + tables +
           "[i].size != *size) {\n"
           "\t\t\t\treturn VN_SERVICE_STATUS_DATA_TYPE_MISMATCH;\n"
           "\t\t\t}\n"
           "\n"
           "\t\t\tif (!(" +
           tables + "[i].flags & " + mode +
           ")) {\n"
           "\t\t\t\treturn VN_SERVICE_STATUS_ACCESS_DENIED;\n"
           "\t\t\t}\n"
           "\n"
           "\t\t\t/* Return the actual size of the data type */\n"
           "\t\t\t*size = " +
           tables + "[i].size;\n\n";
}

// The mapping table entry of the requested object.
std::string requestedVariable(const std::string& tables) {
    return tables + "[i].table[(object - " + tables +
           "[i].base) * OBJECT_ID_ALIGNMENT / ((*size < (uint8_t)2) ? 2 : *size)]";
}

// The search for the row that holds the object, around `found`; no row: an
// invalid object. An identifier behind the first of a wider variable lies in
// the row's range but is no object of its own: the table position it would
// round down to belongs to the variable before it.
std::string rowSearch(const std::string& tables, std::size_t rowCount, const std::string& found) {
    return "\tuint8_t i;\n"
           "\t(void)internal;\n"
           "\tfor (i=0; i<(uint8_t)" +
           std::to_string(rowCount) +
           "; i++) {\n"
           "\t\t/* Only the first identifier of a variable names it */\n"
           "\t\tif (" +
           tables + "[i].base <= object && object <= " + tables + "[i].max && (object - " + tables +
           "[i].base) * OBJECT_ID_ALIGNMENT % ((" + tables + "[i].size < (uint8_t)2) ? 2 : " + tables +
           "[i].size) == 0) {\n" + found +
           "\t\t}\n"
           "\t}\n"
           "\n"
           "\treturn VN_SERVICE_STATUS_INVALID_OBJECT_ID;\n";
}

} // namespace

void writeLocalServiceFunctions(std::ostream& out, const std::string& tables, std::size_t rowCount) {
    if (rowCount == 0) {
        for (const LocalServiceFunction* function : {&flagsFunction, &readFunction, &writeFunction})
            writeBody(out, *function,
                      std::string("\t/* The service interface for this model is empty */\n\t") +
                          function->unusedParameters + "\n\treturn VN_SERVICE_STATUS_INVALID_OBJECT_ID;\n");
        return;
    }
    writeBody(out, flagsFunction,
              rowSearch(tables, rowCount,
                        "\t\t\t*buffer = " + tables +
                            "[i].flags;\n"
                            "\t\t\treturn VN_SERVICE_STATUS_SUCCESS;\n"));
    writeBody(
        out, readFunction,
        rowSearch(tables, rowCount,
                  rowChecks(tables, "MODE_READ") +
                      "\t\t\t/* Read value from target location */\n"
                      "\t\t\t" +
                      tables + "[i].marshal_cb((uint8_t*)buffer, (void*)" + requestedVariable(tables) +
                      ");\n"
                      "\n"
                      "\t\t\t/* Modbus requires 16 bit alignment of data, however the marshaller can't  */\n"
                      "\t\t\t/* know this. Hence, set the second (low) byte manually if it is not used. */\n"
                      "\t\t\tif (*size < (uint8_t)2) {\n"
                      "\t\t\t\tbuffer = (uint8_t*)buffer + *size;\n"
                      "\t\t\t\t*(uint8_t*)buffer = 0xCC;\n"
                      "\t\t\t}\n"
                      "\n"
                      "\t\t\treturn VN_SERVICE_STATUS_SUCCESS;\n"));
    writeBody(out, writeFunction,
              rowSearch(tables, rowCount,
                        rowChecks(tables, "MODE_WRITE") +
                            "\t\t\t/* Write value to target location */\n"
                            "\t\t\t" +
                            tables + "[i].demarshal_cb((void*)" + requestedVariable(tables) +
                            ", (uint8_t*)value);\n"
                            "\n"
                            "\t\t\treturn VN_SERVICE_STATUS_SUCCESS;\n"));
}

} // namespace orvogen::gen::config
