#pragma once

#include <QDialog>
#include <QPixmap>

namespace tolvane::gui::dialog {

// The splash picture as a frameless window with the version, the maker's
// notice, the maker's web address and OK; a click anywhere closes it.
class About : public QDialog {
    Q_OBJECT

public:
    explicit About(QWidget* parent = nullptr);

public slots:
    void on_button_clicked(bool checked);
    // The texts stay those of the language active when the box was made.
    void translate();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace tolvane::gui::dialog
