#pragma once

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QImageWriter;
class QSlider;
class QSpinBox;

namespace zeb::qt::exportdialogs {

// The options asked before a view is saved as an image: a custom quality and
// lossless compression, each offered only when the image format supports
// it, remembered in the settings group "Export/ProgramToImage".
class ImgExportDialog : public QDialog {
    Q_OBJECT

public:
    ImgExportDialog(bool qualityOffered, bool compressionOffered, QWidget* parent = nullptr,
                    Qt::WindowFlags flags = Qt::WindowFlags());

    // The chosen quality, or -1 for the format's default.
    int quality() const;
    bool compression() const;

    // Asks for the options the writer's format supports and sets them on the
    // writer. False for a null writer or when the user cancels; true at once
    // for a format with neither option.
    static bool setupWriter(QImageWriter* writer, QWidget* parent = nullptr,
                            Qt::WindowFlags flags = Qt::WindowFlags());

private slots:
    void on_buttons_accepted();
    void translate();

private:
    QDialogButtonBox* m_buttons;
    QCheckBox* m_qualityCheck;
    QSlider* m_qualitySlider;
    QSpinBox* m_qualitySpin;
    QCheckBox* m_compressionCheck;
};

} // namespace zeb::qt::exportdialogs
