#include "orvogen/gen/CParameterName.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace orvogen::gen {

namespace {

// The keywords of C11.
constexpr std::array<std::string_view, 44> cKeywords{
    "auto",           "break",        "case",     "char",     "const",      "continue",
    "default",        "do",           "double",   "else",     "enum",       "extern",
    "float",          "for",          "goto",     "if",       "inline",     "int",
    "long",           "register",     "restrict", "return",   "short",      "signed",
    "sizeof",         "static",       "struct",   "switch",   "typedef",    "union",
    "unsigned",       "void",         "volatile", "while",    "_Alignas",   "_Alignof",
    "_Atomic",        "_Bool",        "_Complex", "_Generic", "_Imaginary", "_Noreturn",
    "_Static_assert", "_Thread_local"};

} // namespace

std::string cParameterName(const std::string& connectorName) {
    const bool keyword = std::find(cKeywords.begin(), cKeywords.end(), connectorName) != cKeywords.end();
    return keyword ? connectorName + "_" : connectorName;
}

} // namespace orvogen::gen
