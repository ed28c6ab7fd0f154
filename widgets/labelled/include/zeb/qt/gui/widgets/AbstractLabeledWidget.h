#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace zeb::qt::gui::widgets {

// A caption and an input widget side by side, for forms without a form layout.
class AbstractLabeledWidget : public QWidget {
    Q_OBJECT

public:
    explicit AbstractLabeledWidget(QWidget* parent = nullptr);
    // Shows `text` followed by the separator ":".
    explicit AbstractLabeledWidget(const QString& text, QWidget* parent = nullptr);

    // The input widget beside the caption.
    virtual QWidget* widget() const = 0;

    QString labelText() const { return m_labelText; }
    void setLabelText(const QString& text);
    void setSeparator(const QString& separator);
    QLabel* label() const { return m_label; }

public slots:
    // Apply to the caption and the input widget.
    void setEnabled(bool enable);
    void setDisabled(bool disable);

protected:
    // The caption keeps its size; the input widget takes all extra width.
    void setupLayout();

private:
    void showCaption();

    QLabel* m_label;
    QString m_labelText;
    QString m_separator = ":";
};

} // namespace zeb::qt::gui::widgets
