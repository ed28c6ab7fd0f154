#include "zeb/qt/FileDialogs.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace zeb::qt {

FileDialog openFileDialog() {
    return [](QWidget* parent, const QString& caption, const QString& directory, const QString& filters,
              QString* selectedFilter) {
        return QFileDialog::getOpenFileName(parent, caption, directory, filters, selectedFilter);
    };
}

namespace {

// The extension of a filter's first pattern ("trvx" of "Projects (*.trvx)");
// none for a pattern of any file.
QString filterExtension(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    return pattern.match(filter).captured(1);
}

} // namespace

// As QFileDialog::getSaveFileName, and a name typed without an extension gets
// the chosen filter's, before the dialog asks whether to replace a file: so
// the file saved is the one the user was asked about, and the open dialog's
// filter shows it.
FileDialog saveFileDialog() {
    return [](QWidget* parent, const QString& caption, const QString& directory, const QString& filters,
              QString* selectedFilter) {
        QFileDialog dialog(parent, caption, directory, filters);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (selectedFilter && !selectedFilter->isEmpty())
            dialog.selectNameFilter(*selectedFilter);
        dialog.setDefaultSuffix(filterExtension(dialog.selectedNameFilter()));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            dialog.setDefaultSuffix(filterExtension(filter));
        });
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        if (selectedFilter)
            *selectedFilter = dialog.selectedNameFilter();
        return dialog.selectedFiles().value(0);
    };
}

} // namespace zeb::qt
