#pragma once

#include <QLabel>

namespace zeb::qt::gui::widgets {

// A label that shows a link and opens it when clicked.
class HyperLabel : public QLabel {
    Q_OBJECT

public:
    explicit HyperLabel(QWidget* parent = nullptr);

    // An empty link shows the text plainly and disables the label.
    void setLink(const QString& link);

    // The web browser program that opens links; empty for the desktop's own
    // handler, which always opens "mailto:" links.
    static void setWebBrowser(const QString& command);
    static void openWebPage(const QString& link, QWidget* widget);

public slots:
    void setText(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_link;
    QString m_text;
    static QString _webBrowser;
};

} // namespace zeb::qt::gui::widgets
