#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace zeb::qt {

// A file dialog as a replaceable function, so that a window's test answers it
// without a modal event loop: the chosen file (empty when none);
// `selectedFilter` holds the filter chosen first and receives the one the
// user chose.
using FileDialog = std::function<QString(QWidget* parent, const QString& caption, const QString& directory,
                                         const QString& filters, QString* selectedFilter)>;

// QFileDialog's own dialogs; the save dialog gives a name typed without an
// extension the chosen filter's.
FileDialog openFileDialog();
FileDialog saveFileDialog();

} // namespace zeb::qt
