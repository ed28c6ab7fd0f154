#pragma once

#include <QDialog>
#include <QPageSize>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace tolvane::project::exportdialogs {

// Asks for the resolution, the paper size and whether to print on the full
// page before a program or the whole project is printed to a PDF or
// PostScript file. The choices are remembered per kind of export in the
// settings groups "Export/ProgramToPdfPs" and "Export/ProjectToPdfPs"; only a
// single program may take the paper size "Adjusted", a page cut to its
// drawing. Paper sizes are numbered as the settings keep them: A4 0,
// Letter 2, Legal 3, A3 8 and "Adjusted" 30.
class PdfPsExportDialog : public QDialog {
    Q_OBJECT

public:
    PdfPsExportDialog(bool projectExport, QWidget* parent = nullptr,
                      Qt::WindowFlags flags = Qt::WindowFlags());

    // In dots per inch.
    int resolution() const;
    int paperSize() const;
    // The page size of a paper size number; QPageSize::Custom for "Adjusted".
    static QPageSize::PageSizeId pageSizeId(int paperSize);
    bool fullPage() const;
    // A resolution the list lacks is user defined.
    void setResolution(int resolution);

private slots:
    void on_resChoice_currentIndexChanged(int index);
    void on_paperSizeChoice_currentIndexChanged(int index);
    void on_buttons_accepted();

private:
    QString settingsGroup() const;
    int defaultPaperSize() const;

    const bool m_projectExport;
    QComboBox* m_resChoice;
    QSpinBox* m_userResolution;
    QComboBox* m_paperSizeChoice;
    QCheckBox* m_fullPage;
};

} // namespace tolvane::project::exportdialogs
