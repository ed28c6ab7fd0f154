#pragma once

#include <QProcess>
#include <filesystem>
#include <string>

namespace trenvik::bootloader::simulation {

// The simulated bootloader program serving a pseudo-terminal, started with a
// flash file and stopped (its flash then written back) under time limits.
class Stm32SimulatorProcess {
public:
    // Starts the program, answering as on a line of `lineBaud` when given;
    // throws when it does not name its device in time.
    Stm32SimulatorProcess(const std::filesystem::path& program, const std::filesystem::path& flashFile,
                          unsigned lineBaud = 0);
    // Stops the program when still running.
    ~Stm32SimulatorProcess();
    Stm32SimulatorProcess(const Stm32SimulatorProcess&) = delete;
    Stm32SimulatorProcess& operator=(const Stm32SimulatorProcess&) = delete;

    const std::string& devicePath() const { return m_devicePath; }
    // Stops the program; whether it ended in time and wrote its flash.
    bool stop();

private:
    QProcess m_process;
    std::string m_devicePath;
};

} // namespace trenvik::bootloader::simulation
