#include "zeb/qt/FileDialogs.h"

#include <QFileDialog>

namespace zeb::qt {

FileDialog openFileDialog() {
    return [](QWidget* parent, const QString& caption, const QString& directory, const QString& filters,
              QString* selectedFilter) {
        return QFileDialog::getOpenFileName(parent, caption, directory, filters, selectedFilter);
    };
}

FileDialog saveFileDialog() {
    return [](QWidget* parent, const QString& caption, const QString& directory, const QString& filters,
              QString* selectedFilter) {
        return QFileDialog::getSaveFileName(parent, caption, directory, filters, selectedFilter);
    };
}

} // namespace zeb::qt
