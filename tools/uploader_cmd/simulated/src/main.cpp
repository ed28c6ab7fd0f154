// The command-line uploader's very logic on one simulated board in this
// process, for tests of programs that start the uploader. When the environment
// variable SIMULATED_BOARD_FLASH names a file, the board's flash is written
// there at the end.

#include "Stm32PtyBoardServer.h"
#include "orvocom/com/USBXpressPtyBackend.h"
#include "uploader_cmd/Handler.h"
#include "uploader_cmd/Identity.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {

// False, with the reason on `err`, when the flash could not be saved.
bool saveSimulatedFlash(const trenvik::bootloader::simulation::Stm32PtyBoardServer& board, QTextStream& err) {
    const QString fileName = qEnvironmentVariable("SIMULATED_BOARD_FLASH");
    if (fileName.isEmpty())
        return true;
    const trenvik::bootloader::simulation::Bytes flash = board.flash();
    QFile file(fileName);
    const bool saved = file.open(QIODevice::WriteOnly) &&
                       file.write(reinterpret_cast<const char*>(flash.data()),
                                  static_cast<qint64>(flash.size())) == static_cast<qint64>(flash.size()) &&
                       file.flush();
    file.close();
    if (!saved || file.error() != QFileDevice::NoError)
        err << "Simulated flash could not be written to \"" << fileName << "\"." << Qt::endl;
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    uploader_cmd::setApplicationIdentity();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const auto backend = std::make_shared<orvocom::com::USBXpressPtyBackend>();
    trenvik::bootloader::simulation::Stm32PtyBoardServer board(backend->addBoard("Trenvik Vesk"));
    int exitCode = 0;
    {
        uploader_cmd::Handler handler(backend, out, err);
        exitCode = handler.run(QCoreApplication::arguments().mid(1));
    }
    // A run that succeeded but whose flash was not kept cannot be checked.
    if (!saveSimulatedFlash(board, err) && exitCode == 0)
        exitCode = uploader_cmd::ExitFileError;
    return exitCode;
}
