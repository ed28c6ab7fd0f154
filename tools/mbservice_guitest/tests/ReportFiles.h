#pragma once

// Reports as the code generator writes them, and variants of them, in a
// temporary directory; messages the code under test shows, collected.

#include "mbservice_guitest/Messages.h"
#include "testing/BuildTree.h"
#include "testing/TemporaryDirectory.h"
#include "util/XmlSerializer.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace mbservice_testing {

inline QByteArray generatedReport() {
    QFile file(QString::fromStdString(
        (testing_support::sourceDir() / "tools/mbservice_guitest/tests/data/report.xml").string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The generated report with one part of it replaced.
inline QByteArray reportWith(const QByteArray& original, const QByteArray& replacement) {
    QByteArray report = generatedReport();
    EXPECT_TRUE(report.contains(original)) << original.toStdString();
    return report.replace(original, replacement);
}

class ReportFiles {
public:
    ReportFiles() {
        util::XmlSerializer::addGlobalEntityResolverSearchPath(testing_support::stagedDataDir() / "schemas");
    }

    QString write(const QByteArray& contents, const char* name = "report.xml") const {
        const QString path = QString::fromStdString((m_directory.path() / name).string());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        return path;
    }
    QString path(const char* name) const {
        return QString::fromStdString((m_directory.path() / name).string());
    }

private:
    testing_support::TemporaryDirectory m_directory;
};

// The messages shown, as "error: text" or "warning: text".
struct CollectedMessages {
    QStringList shown;

    mbservice_guitest::MessageSink sink() {
        return [this](QWidget*, QMessageBox::Icon icon, const QString& text) {
            shown << (icon == QMessageBox::Critical ? QStringLiteral("error: ")
                                                    : QStringLiteral("warning: ")) +
                         text;
        };
    }
};

} // namespace mbservice_testing
