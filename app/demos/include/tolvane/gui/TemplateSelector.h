#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QTabWidget;

namespace tolvane::gui {

// Offers the demonstration projects of the installation's examples directory
// (the setting "examplesdir") that exist there; choosing one opens it.
class TemplateSelector : public QDialog {
    Q_OBJECT

public:
    // Opens a chosen file: the main window's open that first offers to save
    // the current project.
    using OpenFile = std::function<void(const QString& file)>;

    explicit TemplateSelector(QWidget* parent = nullptr);

    // The chosen project's file; empty when none is selected.
    QString selectedFile() const;
    // Whether the installation holds none of the projects.
    static bool isEmpty();
    // Runs a chooser over the window when there is a project to offer, and
    // hands the chosen file to `open` after OK or a double click.
    static void run(QWidget* window, const OpenFile& open);

public slots:
    void on_dontShow_toggled(bool enable);
    void on_list_itemDoubleClicked(QListWidgetItem* item);

private:
    // Adds the projects that exist; a tab without any is disabled.
    void fillTab();

    QTabWidget* m_tabs;
    QListWidget* m_list;
    QCheckBox* m_dontShow;
};

} // namespace tolvane::gui
