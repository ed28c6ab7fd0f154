#pragma once

#include "zeb/qt/FileDialogs.h"

#include <QString>
#include <functional>

class QWidget;

namespace uploader_gui {

// The file dialogs and message boxes the window asks, replaceable so that a
// test answers them without a modal event loop.
struct Prompts {
    using FileDialog = zeb::qt::FileDialog;
    enum class Answer { Yes, No, Cancel };

    FileDialog openFile;
    FileDialog saveFile;
    std::function<Answer(QWidget* parent, const QString& title, const QString& text)> question;
    std::function<void(QWidget* parent, const QString& title, const QString& text)> warning;

    // Qt's own dialogs and boxes.
    static Prompts standard();
};

} // namespace uploader_gui
