/*
 * Gives the name constants of CodegenSettings their text. Each is one shared std::string with
 * static storage, so initializers of statics in other source files must not rely on it being
 * constructed yet.
 */
#include "orvogen/gen/build/CodegenSettings.h"

namespace orvogen::gen::build {

const std::string CodegenSettings::DEBUG = "debug";
// Unlike its neighbours, this text is not simply the constant's name in lower case.
const std::string CodegenSettings::IGNORE_PRG_ID = "ignore_program_id";
const std::string CodegenSettings::NO_CLEAN = "no_clean";
const std::string CodegenSettings::NO_COMPILE = "no_compile";
const std::string CodegenSettings::NO_UPLOAD = "no_upload";
const std::string CodegenSettings::OUTPUT_DIRECTORY = "output_directory";
const std::string CodegenSettings::PLATFORM = "platform";
const std::string CodegenSettings::PREFIX = "prefix";
const std::string CodegenSettings::SERVICE = "service";
const std::string CodegenSettings::TOOLCHAIN = "toolchain";

} // namespace orvogen::gen::build
