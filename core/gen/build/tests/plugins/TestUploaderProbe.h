#pragma once

#include "plugin/upload/PlugAndPlay.h"

#include <string>
#include <vector>

// What a copy of the test uploader library was asked and what it answers;
// each loaded copy of the library has its own.
struct TestUploaderProbe {
    // Whether loadUploader makes an uploader object.
    bool makesUploaders = true;
    // The answer of isAvailable.
    bool available = true;

    std::vector<std::string> loadedNames;
    int liveUploaders = 0;
    int availabilityChecks = 0;
    // "image|build directory" per upload.
    std::vector<std::string> uploads;
    int releases = 0;
    // What the last availability check read: the "PORT" of the project's
    // settings, the "TOOL" its description declares, and whether the
    // environment filter it was given is empty.
    std::string seenPort;
    std::string declaredTool;
    bool environmentEmpty = true;
    // The plug-and-play side of the newest live uploader, through which a
    // test plays the board reporting its modules; null when none lives.
    plugin::upload::PlugAndPlay* detector = nullptr;
};

using TestUploaderProbeFunction = TestUploaderProbe* (*)();
