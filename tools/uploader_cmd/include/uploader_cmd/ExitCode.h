#pragma once

namespace uploader_cmd {

// The program's exit codes: the board's uploader plug-in takes 0, and only 0,
// as a completed upload.
enum ExitCode : int {
    ExitSuccess = 0,
    ExitUsage = 1,
    ExitDeviceNotFound = 2,
    ExitOpenFailed = 3,
    ExitResetFailed = 4,
    ExitOperationFailed = 6,
    ExitFileError = 7
};

} // namespace uploader_cmd
