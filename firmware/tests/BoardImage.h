#pragma once

// Board images built with the ARM tool chain from the runtime's sources and
// run under QEMU's stm32vldiscovery machine, each program under a time limit.

#include "testing/BuildTree.h"
#include "testing/CCompiler.h"
#include "testing/TestOutput.h"

#include <QProcess>
#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace firmware_testing {

inline std::filesystem::path firmwareDir() {
    return testing_support::sourceDir() / "firmware";
}

// The runtime's sources with the Modbus slave's and the start-up code, in a
// stable order.
inline std::vector<std::filesystem::path> runtimeSources() {
    std::vector<std::filesystem::path> sources;
    for (const auto& dir : {firmwareDir() / "src", firmwareDir() / "modbus" / "src"})
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".c")
                sources.push_back(entry.path());
    std::sort(sources.begin(), sources.end());
    sources.push_back(firmwareDir() / "board" / "startup.c");
    sources.push_back(firmwareDir() / "board" / "cortex.c");
    return sources;
}

inline bool qemuInstalled() {
    return testing_support::programInstalled("arm-none-eabi-gcc") &&
           testing_support::programInstalled("qemu-system-arm");
}

// Links the runtime and `program` into `image` for QEMU (its linker script,
// VN_QEMU), with the strict C11 checks and the `extra` options.
inline testing_support::ProcessResult buildQemuImage(const std::vector<std::filesystem::path>& program,
                                                     const std::filesystem::path& image,
                                                     const std::vector<std::string>& extra = {}) {
    std::vector<std::filesystem::path> sources = runtimeSources();
    sources.insert(sources.end(), program.begin(), program.end());
    const std::filesystem::path board = firmwareDir() / "board";
    std::vector<std::string> options = {"-mcpu=cortex-m3",
                                        "-mthumb",
                                        "-Os",
                                        "-DVN_QEMU",
                                        "-I" + (firmwareDir() / "include").string(),
                                        "-I" + (firmwareDir() / "modbus" / "include").string(),
                                        "--specs=nano.specs",
                                        "--specs=nosys.specs",
                                        "-nostartfiles",
                                        "-L" + board.string(),
                                        "-T" + (board / "qemu-stm32vldiscovery.ld").string(),
                                        "-Wl,--gc-sections"};
    options.insert(options.end(), extra.begin(), extra.end());
    return testing_support::compileC("arm-none-eabi-gcc", sources, image, options);
}

// Runs `image` until it ends itself through semihosting or `timeLimitMs`
// passes; what it sent on USART1 is left in `serialOutput`. Virtual time
// follows the instructions run (16 ns each), so a busy host neither stretches
// nor drops ticks.
inline testing_support::ProcessResult runUnderQemu(const std::filesystem::path& image,
                                                   const std::filesystem::path& serialOutput,
                                                   int timeLimitMs = 60000) {
    std::filesystem::remove(serialOutput);
    return testing_support::runProcess("qemu-system-arm",
                                       {"-M", "stm32vldiscovery", "-kernel", image.string(), "-display",
                                        "none", "-monitor", "none", "-serial",
                                        "file:" + serialOutput.string(), "-semihosting-config",
                                        "enable=on,target=native", "-icount", "shift=4"},
                                       timeLimitMs);
}

// QEMU running `image` with USART1 on a pseudo-terminal whose name QEMU
// announces; killed when the object goes, at the latest after `timeLimitMs`
// of waiting for that name. It runs on the host's time, not -icount's: QEMU
// hands its USART the received bytes one at a time from another thread, and
// with virtual time following the instructions a busy host lets a request's
// bytes lie more than the Modbus silence apart, which splits the frame.
class QemuOnPty {
public:
    QemuOnPty(const std::filesystem::path& image, int timeLimitMs = 30000) {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        testing_support::endWithTheTest(m_process);
        m_process.start("qemu-system-arm",
                        {"-M", "stm32vldiscovery", "-kernel", QString::fromStdString(image.string()),
                         "-display", "none", "-monitor", "none", "-serial", "pty"});
        if (!m_process.waitForStarted(timeLimitMs))
            return;
        const std::regex announced(R"(char device redirected to (/dev/pts/[0-9]+))");
        std::string output;
        std::smatch match;
        while (!std::regex_search(output, match, announced) && m_process.waitForReadyRead(timeLimitMs))
            output += m_process.readAll().toStdString();
        if (!match.empty())
            m_device = match[1];
    }
    ~QemuOnPty() {
        m_process.kill();
        m_process.waitForFinished();
    }
    QemuOnPty(const QemuOnPty&) = delete;
    QemuOnPty& operator=(const QemuOnPty&) = delete;

    // USART1's pseudo-terminal; empty when QEMU did not announce one.
    const std::string& device() const { return m_device; }

private:
    QProcess m_process;
    std::string m_device;
};

} // namespace firmware_testing
