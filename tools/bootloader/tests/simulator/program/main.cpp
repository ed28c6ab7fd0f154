// The simulated STM32F10x ROM bootloader on the controlling end of a
// pseudo-terminal, for bootloader clients that open a serial device (such as
// stm32flash). Prints the device's path, then serves until SIGTERM or SIGINT.
// With --flash FILE the flash is read from FILE when it exists and written
// back to it at the end.

#include "Stm32BootloaderSimulator.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <poll.h>
#include <pty.h>
#include <string>
#include <thread>
#include <termios.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t simulatorStopRequested = 0;

void simulatorRequestStop(int) {
    simulatorStopRequested = 1;
}

using trenvik::bootloader::simulation::Bytes;
using trenvik::bootloader::simulation::Stm32BootloaderSimulator;

bool simulatorWriteAll(int descriptor, const Bytes& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno != EINTR)
            return false;
        if (count > 0)
            written += std::size_t(count);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string flashFile;
    unsigned lineBaud = 0;
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (i + 1 < argc && option == "--flash") {
            flashFile = argv[i + 1];
        } else if (i + 1 < argc && option == "--baud" && std::atoi(argv[i + 1]) > 0) {
            lineBaud = static_cast<unsigned>(std::atoi(argv[i + 1]));
        } else {
            std::cerr << "usage: " << argv[0] << " [--flash FILE] [--baud RATE]\n";
            return 2;
        }
    }

    Stm32BootloaderSimulator simulator;
    if (!flashFile.empty()) {
        std::ifstream in(flashFile, std::ios::binary);
        if (in)
            simulator.setFlash(Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }

    int controller = -1;
    int device = -1;
    char name[256] = {};
    if (openpty(&controller, &device, name, nullptr, nullptr) != 0) {
        std::cerr << "openpty failed: " << std::strerror(errno) << '\n';
        return 1;
    }
    // The device end stays open here too, so that the line never hangs up
    // between two clients.
    termios settings{};
    tcgetattr(device, &settings);
    cfmakeraw(&settings);
    tcsetattr(device, TCSANOW, &settings);

    struct sigaction action {};
    action.sa_handler = simulatorRequestStop;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    std::cout << name << std::endl;

    int status = 0;
    while (!simulatorStopRequested) {
        pollfd entry{controller, POLLIN, 0};
        const int ready = poll(&entry, 1, 50);
        if (ready <= 0)
            continue;
        std::uint8_t buffer[4096];
        const ssize_t count = ::read(controller, buffer, sizeof buffer);
        if (count <= 0)
            continue;
        const std::vector<Bytes> replies = simulator.receive(Bytes(buffer, buffer + count));
        if (lineBaud != 0) {
            std::size_t lineCharacters = std::size_t(count);
            for (const Bytes& reply : replies)
                lineCharacters += reply.size();
            std::this_thread::sleep_for(trenvik::bootloader::simulation::serialLineTime(lineCharacters, lineBaud));
        }
        bool written = true;
        for (const Bytes& reply : replies)
            written = written && simulatorWriteAll(controller, reply);
        if (!written) {
            std::cerr << "the simulated bootloader could not answer: " << std::strerror(errno) << '\n';
            status = 1;
            break;
        }
    }

    if (!flashFile.empty()) {
        std::ofstream out(flashFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(simulator.flash().data()),
                  std::streamsize(simulator.flash().size()));
        if (!out) {
            std::cerr << "cannot write the flash to " << flashFile << '\n';
            status = 1;
        }
    }
    ::close(device);
    ::close(controller);
    return status;
}
