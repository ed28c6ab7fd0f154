#include "Stm32SimulatorProcess.h"

#include <stdexcept>

namespace trenvik::bootloader::simulation {

namespace {

constexpr int simulatorProcessLimitMs = 10000;

} // namespace

Stm32SimulatorProcess::Stm32SimulatorProcess(const std::filesystem::path& program,
                                             const std::filesystem::path& flashFile, unsigned lineBaud) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments = {QStringLiteral("--flash"), QString::fromStdString(flashFile.string())};
    if (lineBaud != 0)
        arguments << QStringLiteral("--baud") << QString::number(lineBaud);
    m_process.start(QString::fromStdString(program.string()), arguments);
    if (!m_process.waitForStarted(simulatorProcessLimitMs))
        throw std::runtime_error("the simulated bootloader did not start: " + program.string());
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(simulatorProcessLimitMs)) {
            m_process.kill();
            m_process.waitForFinished(simulatorProcessLimitMs);
            throw std::runtime_error("the simulated bootloader named no device");
        }
    }
    m_devicePath = m_process.readLine().trimmed().toStdString();
}

Stm32SimulatorProcess::~Stm32SimulatorProcess() {
    if (m_process.state() != QProcess::NotRunning)
        stop();
}

bool Stm32SimulatorProcess::stop() {
    m_process.terminate();
    if (!m_process.waitForFinished(simulatorProcessLimitMs)) {
        m_process.kill();
        m_process.waitForFinished(simulatorProcessLimitMs);
        return false;
    }
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

} // namespace trenvik::bootloader::simulation
