#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QStringList>

namespace tolvane::gui {

// A message box whose text may end in links; a link whose target begins with
// "help:" opens the help at the topic that follows, and the box stays open.
class HelpMessageBox : public QDialog {
    Q_OBJECT

public:
    explicit HelpMessageBox(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // `links` holds pairs of label and target; a single last entry is ignored.
    // Runs the box modally and returns its result.
    int exec(const QString& text, const QString& title, const QStringList& links, QMessageBox::Icon icon);
    // Titled with the application's name.
    int exec(const QString& text, const QStringList& links, QMessageBox::Icon icon);

private slots:
    void on_linkActivated(const QString& link);
};

} // namespace tolvane::gui
