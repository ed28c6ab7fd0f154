#pragma once

#include "zeb/core/Containers.h"
#include "zeb/core/Roi.h"
#include "zeb/core/image/Image.h"

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace zeb::qt::gui::widgets {
class ImageView;
}

namespace zeb::qt::colorrangefinder {

class ColorBox;
class SpinBoxGroup;

// Finds a range of colours in hue, saturation and value: a region dragged over
// the image sets the smallest range that covers its pixels; the range is
// edited in fields, shown as swatches and copied to and pasted from the
// clipboard as "(h0 h1 s0 s1 v0 v1)". A result image that the owner computes
// from the range can be shown instead of the image.
class Dialog : public QWidget {
    Q_OBJECT

public:
    explicit Dialog(QWidget* parent = nullptr);

    // Shown at once unless the result is shown (or the view is frozen).
    void setImage(const zeb::core::image::Image& image);
    // Shown at once while the result is shown.
    void setResultImage(const zeb::core::image::Image& image);

    void setRanges(int hueMin, int hueMax, int satMin, int satMax, int valMin, int valMax);
    // Only a vector of exactly six values is taken.
    void setRanges(const zeb::core::IntVector& range);
    zeb::core::IntVector ranges() const;

    // The fields, the selection of a region and pasting; copying stays possible.
    void setRangeModifiersEnabled(bool enabled);

    bool isViewColorConversionEnabled() const;
    void setViewColorConversionEnabled(bool enabled);

signals:
    void valuesChanged();

public slots:
    void translate();

private slots:
    void on_imageView_roiChanged(const zeb::core::Roi& roi);
    void on_showResult_stateChanged(int state);
    void on_freezeImage_stateChanged(int state);
    void on_spinBoxGroup_valuesChanged();
    void on_copy_clicked();
    void on_paste_clicked();

private:
    // A region may be selected on the image itself, never on the result,
    // and only while the range may be modified.
    void updateRoiSelection();

    gui::widgets::ImageView* m_imageView;
    SpinBoxGroup* m_spinBoxGroup;
    ColorBox* m_colorBox;
    QCheckBox* m_showResult;
    QCheckBox* m_freezeImage;
    zeb::core::image::Image m_image;
    zeb::core::image::Image m_resultImage;
    QPushButton* m_copyButton;
    QPushButton* m_pasteButton;
    bool m_rangeModifiersEnabled = true;
};

} // namespace zeb::qt::colorrangefinder
