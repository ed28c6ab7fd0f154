#pragma once

#include <QLabel>

namespace zeb::qt::gui::widgets {

// A label whose font shrinks until its text fits on one line in the widget.
class ScaledLabel : public QLabel {
    Q_OBJECT

public:
    explicit ScaledLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    explicit ScaledLabel(const QString& text, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    void setText(const QString& text);
    int maximumPixelSize() const { return m_maximumPixelSize; }
    void setMaximumPixelSize(int size);
    int minimumPixelSize() const { return m_minimumPixelSize; }
    void setMinimumPixelSize(int size);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitTo(const QSize& size);

    int m_maximumPixelSize = 32;
    int m_minimumPixelSize = 0;
};

} // namespace zeb::qt::gui::widgets
