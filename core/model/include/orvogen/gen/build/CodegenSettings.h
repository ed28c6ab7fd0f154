/*
 * Gives code that uses these settings one shared spelling per key; the strings are only declared
 * here, so another file's static initialiser must not rely on them being constructed yet.
 */
#pragma once

#include <string>

namespace orvogen::gen::build {

// The keys inside the project's "codegen" settings group.
class CodegenSettings {
public:
    static const std::string DEBUG;
    static const std::string IGNORE_PRG_ID;
    static const std::string NO_CLEAN;
    static const std::string NO_COMPILE;
    static const std::string NO_UPLOAD;
    static const std::string OUTPUT_DIRECTORY;
    static const std::string PLATFORM;
    static const std::string PREFIX;
    static const std::string SERVICE;
    static const std::string TOOLCHAIN;
};

} // namespace orvogen::gen::build
