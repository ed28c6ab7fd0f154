// The floor of the start-up benchmark: a Qt program that shows an empty main
// window and runs until it is told to end.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(1024, 768);
    window.show();
    return QApplication::exec();
}
