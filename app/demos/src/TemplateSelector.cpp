/*
 * Builds a chooser from a fixed table of projects and hands the picked path to a callback. fillTab
 * turns each table entry whose file exists into a list item carrying its full path, selectedFile
 * reads that path back from the selected item, and run ties the two together around a modal
 * dialog. The startup checkbox writes its setting at once, whether the dialog is then accepted or
 * cancelled.
 */
#include "tolvane/gui/TemplateSelector.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tolvane::gui {

namespace {

struct DemonstrationProject {
    const char* title;
    const char* description;
    const char* file;
    const char* icon;
};

// The macro only marks the texts for translation; fillTab translates them with tr, which finds
// them because the context given here is the class's full name.
const DemonstrationProject demonstrationProjects[] = {
    {QT_TRANSLATE_NOOP("tolvane::gui::TemplateSelector", "Blinky"),
     QT_TRANSLATE_NOOP("tolvane::gui::TemplateSelector", "LED blinking"), "/Trenvik Vesk/blinky.trvx",
     ":/images/examples/blinky.png"},
    {QT_TRANSLATE_NOOP("tolvane::gui::TemplateSelector", "PONG game"),
     QT_TRANSLATE_NOOP("tolvane::gui::TemplateSelector", "The classic PONG game implemented in Velorin"),
     "/Trenvik Vesk/pong.trvx", ":/images/examples/pong.png"},
    {QT_TRANSLATE_NOOP("tolvane::gui::TemplateSelector", "Lumbrel Vesk"),
     QT_TRANSLATE_NOOP(
         "tolvane::gui::TemplateSelector",
         "An example using the Lumbrel Vesk module and the Lumbrel Vesk protocol function block."),
     "/Trenvik Vesk/LumbrelVesk.trvx", ":/images/examples/lumbrelvesk.png"},
};

// Holds the opposite of the checkbox: true, also the default, means show. run does not read it.
const QString showSelectorKey = QStringLiteral("General/showTemplateSelector");

} // namespace

// The list gets no parent here; addTab in fillTab gives it to the tab widget.
TemplateSelector::TemplateSelector(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint), m_tabs(new QTabWidget(this)),
      m_list(new QListWidget), m_dontShow(new QCheckBox(tr("&Don't show on startup"), this)) {
    setWindowTitle(tr("Select Demonstration Project"));
    setWindowIcon(QIcon(QStringLiteral(":/tolvane_lib/icons/info16.png")));
    resize(480, 320);
    setSizeGripEnabled(true);
    m_list->setObjectName(QStringLiteral("projectList"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(64, 64));
    m_list->setResizeMode(QListView::Adjust);
    m_list->setSpacing(16);
    m_list->setWordWrap(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMovement(QListView::Static);
    m_list->setUniformItemSizes(true);
    m_dontShow->setObjectName(QStringLiteral("dontShow"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    auto* row = new QHBoxLayout;
    row->addWidget(m_dontShow);
    row->addStretch();
    row->addWidget(buttons);
    layout->addLayout(row);

    fillTab();
    // Set before toggled is connected, so that reading the setting does not write it back.
    m_dontShow->setChecked(!QSettings().value(showSelectorKey, true).toBool());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_dontShow, &QCheckBox::toggled, this, &TemplateSelector::on_dontShow_toggled);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TemplateSelector::on_list_itemDoubleClicked);
}

void TemplateSelector::fillTab() {
    const QString examples = QSettings().value(QStringLiteral("examplesdir")).toString();
    m_tabs->addTab(m_list, tr("Trenvik Vesk"));
    for (const DemonstrationProject& project : demonstrationProjects) {
        // The table's paths begin with a slash, so a directory /opt/examples gives
        // /opt/examples/Trenvik Vesk/blinky.trvx.
        const QString path = examples + QString::fromUtf8(project.file);
        // Without an examples directory the relative file would name a
        // path below the file system's root.
        if (examples.isEmpty() || !QFileInfo(path).isFile())
            continue;
        auto* item = new QListWidgetItem(QIcon(QString::fromLatin1(project.icon)), tr(project.title));
        item->setData(Qt::UserRole, path);
        item->setToolTip(tr(project.description));
        m_list->addItem(item);
    }
    // With no project the only tab is greyed out; otherwise the first project is selected, so that
    // an immediate OK has something to return.
    if (m_list->count() == 0)
        m_tabs->setTabEnabled(0, false);
    else
        m_list->setCurrentRow(0);
}

QString TemplateSelector::selectedFile() const {
    const auto* list = qobject_cast<const QListWidget*>(m_tabs->currentWidget());
    if (!list || list->selectedItems().isEmpty())
        return QString();
    return list->selectedItems().first()->data(Qt::UserRole).toString();
}

// Builds a whole dialog without showing it, so that the answer rests on the same file checks as
// run; a QApplication must exist.
bool TemplateSelector::isEmpty() {
    const TemplateSelector selector;
    return selector.m_list->count() == 0;
}

void TemplateSelector::run(QWidget* window, const OpenFile& open) {
    TemplateSelector selector(window);
    if (selector.m_list->count() == 0 || selector.exec() != QDialog::Accepted)
        return;
    const QString file = selector.selectedFile();
    // Accepting with the selection cleared yields an empty path, and nothing is opened.
    if (!file.isEmpty())
        open(file);
}

void TemplateSelector::on_dontShow_toggled(bool enable) {
    QSettings().setValue(showSelectorKey, !enable);
}

void TemplateSelector::on_list_itemDoubleClicked(QListWidgetItem* item) {
    // Selected before accept, because run asks selectedFile once the dialog has closed.
    m_list->setCurrentItem(item);
    item->setSelected(true);
    accept();
}

} // namespace tolvane::gui
