#pragma once

// Records the signals a widget emits, in order, as short texts such as
// "valueChanged(42,ud)", so that a test compares whole sequences.

#include <QObject>
#include <QString>
#include <QStringList>
#include <ostream>

// Lets test failures show texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace zeb_qt_testing {

class SignalLog {
public:
    QStringList entries;

    void add(const QString& entry) { entries << entry; }
    QStringList take() {
        QStringList taken = entries;
        entries.clear();
        return taken;
    }
};

// The user pointer as the signals show it: "ud" for the expected one.
inline QString userDataText(void* actual, void* expected) {
    return actual == expected ? QString("ud") : QString("other");
}

} // namespace zeb_qt_testing
