#include "zeb/qt/colorrangefinder/Dialog.h"

#include "RangeText.h"
#include "RegionRange.h"
#include "zeb/qt/colorrangefinder/ColorBox.h"
#include "zeb/qt/colorrangefinder/SpinBoxGroup.h"
#include "zeb/qt/gui/widgets/ImageView.h"
#include "zeb/qt/translation/Manager.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zeb::qt::colorrangefinder {

namespace {

QPushButton* newClipboardButton(const char* name, const QString& icon) {
    auto* button = new QPushButton(QIcon(icon), QString());
    button->setObjectName(name);
    button->setFixedSize(24, 24);
    return button;
}

} // namespace

Dialog::Dialog(QWidget* parent)
    : QWidget(parent), m_imageView(new gui::widgets::ImageView),
      m_spinBoxGroup(new SpinBoxGroup(Qt::Horizontal)), m_colorBox(new ColorBox), m_showResult(new QCheckBox),
      m_freezeImage(new QCheckBox), m_copyButton(newClipboardButton("copy", ":/zeb_qt/icons/copy16.png")),
      m_pasteButton(newClipboardButton("paste", ":/zeb_qt/icons/paste16.png")) {
    m_imageView->setObjectName("imageView");
    m_spinBoxGroup->setObjectName("spinBoxGroup");
    m_colorBox->setObjectName("colorBox");
    m_showResult->setObjectName("showResult");
    m_freezeImage->setObjectName("freezeImage");
    m_imageView->setRoiSelectionEnabled(true);

    auto* checks = new QHBoxLayout;
    checks->addWidget(m_showResult);
    checks->addWidget(m_freezeImage);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_copyButton);
    buttons->addWidget(m_pasteButton);
    auto* fields = new QHBoxLayout;
    fields->addWidget(m_spinBoxGroup);
    fields->addStretch();
    fields->addLayout(buttons);
    auto* column = new QVBoxLayout;
    column->addLayout(checks);
    column->addWidget(m_imageView);
    column->addLayout(fields);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(column);
    layout->addWidget(m_colorBox);

    connect(m_imageView, &gui::widgets::ImageView::roiChanged, this, &Dialog::on_imageView_roiChanged);
    connect(m_spinBoxGroup, &SpinBoxGroup::valuesChanged, this, &Dialog::on_spinBoxGroup_valuesChanged);
    connect(m_showResult, &QCheckBox::stateChanged, this, &Dialog::on_showResult_stateChanged);
    connect(m_freezeImage, &QCheckBox::stateChanged, this, &Dialog::on_freezeImage_stateChanged);
    connect(m_copyButton, &QPushButton::clicked, this, &Dialog::on_copy_clicked);
    connect(m_pasteButton, &QPushButton::clicked, this, &Dialog::on_paste_clicked);
    m_colorBox->updateColors(ranges());
    connect(&translation::Manager::singleton(), &translation::Manager::languageChanged, this,
            &Dialog::translate);
    translate();
}

void Dialog::setImage(const zeb::core::image::Image& image) {
    m_image = image;
    if (!m_showResult->isChecked())
        m_imageView->setImage(image, true);
}

void Dialog::setResultImage(const zeb::core::image::Image& image) {
    m_resultImage = image;
    if (m_showResult->isChecked())
        m_imageView->setImage(image, true);
}

void Dialog::setRanges(int hueMin, int hueMax, int satMin, int satMax, int valMin, int valMax) {
    m_spinBoxGroup->setRanges(hueMin, hueMax, satMin, satMax, valMin, valMax);
}

void Dialog::setRanges(const zeb::core::IntVector& range) {
    if (range.size() == 6)
        setRanges(range[0], range[1], range[2], range[3], range[4], range[5]);
}

zeb::core::IntVector Dialog::ranges() const {
    return m_spinBoxGroup->ranges();
}

void Dialog::setRangeModifiersEnabled(bool enabled) {
    m_rangeModifiersEnabled = enabled;
    m_spinBoxGroup->setEnabled(enabled);
    m_pasteButton->setEnabled(enabled);
    updateRoiSelection();
}

bool Dialog::isViewColorConversionEnabled() const {
    return m_imageView->isColorConversionEnabled();
}

void Dialog::setViewColorConversionEnabled(bool enabled) {
    m_imageView->setColorConversionEnabled(enabled);
}

void Dialog::translate() {
    m_showResult->setText(tr("Show result"));
    m_freezeImage->setText(tr("Freeze image"));
    m_copyButton->setToolTip(tr("Copy values to clipboard"));
    m_pasteButton->setToolTip(tr("Paste values from clipboard"));
}

void Dialog::on_imageView_roiChanged(const zeb::core::Roi& roi) {
    if (const auto range = rangeOfRegion(m_imageView->image(), roi))
        setRanges(*range);
    m_imageView->clearRoi();
}

void Dialog::on_showResult_stateChanged(int) {
    updateRoiSelection();
    m_imageView->setImage(m_showResult->isChecked() ? m_resultImage : m_image, true);
}

void Dialog::on_freezeImage_stateChanged(int) {
    m_imageView->setFreezeImage(m_freezeImage->isChecked());
}

void Dialog::on_spinBoxGroup_valuesChanged() {
    m_colorBox->updateColors(ranges());
    emit valuesChanged();
}

void Dialog::on_copy_clicked() {
    QGuiApplication::clipboard()->setText(rangeText(ranges()));
}

void Dialog::on_paste_clicked() {
    setRanges(readRangeText(QGuiApplication::clipboard()->text()));
}

void Dialog::updateRoiSelection() {
    m_imageView->setRoiSelectionEnabled(m_rangeModifiersEnabled && !m_showResult->isChecked());
}

} // namespace zeb::qt::colorrangefinder
