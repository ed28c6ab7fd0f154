#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace uploader_gui {

// The file dialogs and message boxes the window asks, replaceable so that a
// test answers them without a modal event loop.
struct Prompts {
    // The chosen file (empty when none); `selectedFilter` holds the filter
    // chosen first and receives the one the user chose.
    using FileDialog =
        std::function<QString(QWidget* parent, const QString& caption, const QString& directory,
                              const QString& filters, QString* selectedFilter)>;
    enum class Answer { Yes, No, Cancel };

    FileDialog openFile;
    FileDialog saveFile;
    std::function<Answer(QWidget* parent, const QString& title, const QString& text)> question;
    std::function<void(QWidget* parent, const QString& title, const QString& text)> warning;

    // Qt's own dialogs and boxes.
    static Prompts standard();
};

} // namespace uploader_gui
