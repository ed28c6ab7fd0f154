// The toolkit's save dialog as a user answers it: the name typed without an
// extension gets the one of the chosen filter.

#include "zeb/qt/FileDialogs.h"

#include "testing/TemporaryDirectory.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Works the save dialog once it is shown: picks the filter at `filterIndex`
// as a user would, with the keyboard, types the name and accepts.
void answerSaveDialog(int filterIndex, const QString& name, QString* directoryShown) {
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            answerSaveDialog(filterIndex, name, directoryShown);
            return;
        }
        *directoryShown = dialog->directory().absolutePath();
        auto* filters = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        for (int step = 0; filters && step < filterIndex; ++step)
            QTest::keyClick(filters, Qt::Key_Down);
        dialog->selectFile(name);
        dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Save)
            ->click();
    });
}

struct SaveCase {
    const char* what;
    const char* filters;
    int filterIndex;
    const char* typed;
    const char* saved;
    const char* chosenFilter;
};

TEST(FileDialogs, ASavedNameWithoutExtensionGetsTheChosenFilters) {
    const char* const projects = "Velorin-Vesk Projects (*.trvx);;Velorin Projects (*.orvo)";
    const SaveCase cases[] = {
        {"the first filter", projects, 0, "adder", "adder.trvx", "Velorin-Vesk Projects (*.trvx)"},
        {"the second filter", projects, 1, "adder", "adder.orvo", "Velorin Projects (*.orvo)"},
        {"a name with its extension", projects, 0, "adder.orvo", "adder.orvo",
         "Velorin-Vesk Projects (*.trvx)"},
        {"a filter of any file", "*.bin;;*.*", 1, "image", "image", "*.*"},
    };
    for (const SaveCase& c : cases) {
        const testing_support::TemporaryDirectory directory;
        const QString start = QString::fromStdString(directory.path().string());
        QString selectedFilter = QString::fromLatin1(c.filters).section(QStringLiteral(";;"), 0, 0);
        QString directoryShown;
        answerSaveDialog(c.filterIndex, QString::fromLatin1(c.typed), &directoryShown);
        const QString saved = zeb::qt::saveFileDialog()(nullptr, QStringLiteral("Save"), start,
                                                        QString::fromLatin1(c.filters), &selectedFilter);
        EXPECT_EQ(directoryShown, start) << c.what;
        EXPECT_EQ(saved, QDir(start).filePath(QString::fromLatin1(c.saved))) << c.what;
        EXPECT_EQ(selectedFilter, QString::fromLatin1(c.chosenFilter)) << c.what;
    }
}

} // namespace
