// The command-line uploader on the bridges attached to this computer.

#include "orvocom/com/USBXpressBackend.h"
#include "uploader_cmd/Handler.h"
#include "uploader_cmd/Identity.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

// The handler needs the QCoreApplication for its event loop and keeps references to both streams,
// so it is made last and destroyed first. mid(1) drops the program's name.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    uploader_cmd::setApplicationIdentity();
    QTextStream out(stdout);
    QTextStream err(stderr);
    uploader_cmd::Handler handler(orvocom::com::USBXpressBackend::system(), out, err);
    return handler.run(QCoreApplication::arguments().mid(1));
}
