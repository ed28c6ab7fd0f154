#pragma once

#include <QPixmap>
#include <QPushButton>

namespace tolvane::project {

// The close button in the corner of the project view's tab bar (Ctrl+W),
// lit while the pointer is over it.
class ViewCloseButton : public QPushButton {
    Q_OBJECT

public:
    explicit ViewCloseButton(QWidget* parent = nullptr);

public slots:
    void translate();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap m_normal;
    QPixmap m_hover;
};

} // namespace tolvane::project
