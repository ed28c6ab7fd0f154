// The toolkit's tests need one QApplication for the whole run; numbers are
// shown in the C locale unless a test names another.
#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The offscreen platform says of every window opacity, mask and size hint
// that it does not support it; the tests check Qt's side only.
QtMessageHandler qtDefaultHandler = nullptr;

void dropOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith("This plugin does not support")) {
        qtDefaultHandler(type, context, message);
    }
}

} // namespace

int main(int argc, char** argv) {
    qtDefaultHandler = qInstallMessageHandler(dropOffscreenNotes);
    QLocale::setDefault(QLocale::c());
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
