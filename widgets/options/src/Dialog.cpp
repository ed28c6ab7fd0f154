#include "zeb/qt/gui/option/Dialog.h"

#include "zeb/qt/gui/option/Page.h"
#include "zeb/qt/gui/option/Tree.h"
#include "zeb/qt/translation/Manager.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace zeb::qt::gui::option {

namespace {

const QString optionSettingsGroup = QStringLiteral("gui_option");
const QString optionSizeKey = QStringLiteral("size");
const QString optionPositionKey = QStringLiteral("pos");
const QString optionSplitterKey = QStringLiteral("splitter");

} // namespace

Dialog::Dialog(QWidget* parent, QAction* action)
    : QDialog(parent), m_tree(new Tree(this)), m_splitter(new QSplitter(this)), m_treeView(new QTreeView),
      m_pages(new QStackedWidget),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal)),
      m_action(action) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (parent)
        parent->installEventFilter(this);
    if (action)
        action->setEnabled(false);

    m_treeView->setModel(m_tree);
    m_treeView->header()->hide();
    m_treeView->setMinimumWidth(200);

    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_treeView);
    m_splitter->addWidget(m_pages);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter);
    layout->addWidget(m_buttons);

    connect(m_treeView, &QTreeView::clicked, this, &Dialog::on_treeView_clicked);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &Dialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &Dialog::reject);

    readSettings();
    connect(&translation::Manager::singleton(), &translation::Manager::languageChanged, this,
            &Dialog::translate);
}

TreeItem* Dialog::addDir(const char* context, const char* text) {
    return m_tree->addDir(context, text);
}

void Dialog::addPage(Page* page, TreeItem* dir) {
    m_pages->addWidget(page);
    m_tree->addPage(page, dir);
}

void Dialog::translate() {}

void Dialog::on_treeView_clicked(const QModelIndex& index) {
    if (Page* page = m_tree->page(index))
        m_pages->setCurrentWidget(page);
}

void Dialog::accept() {
    for (int i = 0; i < m_pages->count(); ++i) {
        auto* page = qobject_cast<Page*>(m_pages->widget(i));
        if (page && !page->finish())
            return;
    }
    writeSettings();
    QDialog::accept();
}

void Dialog::reject() {
    writeSettings();
    QDialog::reject();
}

void Dialog::showEvent(QShowEvent* event) {
    m_treeView->setCurrentIndex(m_tree->firstPage());
    QDialog::showEvent(event);
}

bool Dialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Close)
        reject();
    return QDialog::eventFilter(watched, event);
}

void Dialog::readSettings() {
    QSettings settings;
    settings.beginGroup(optionSettingsGroup);
    // A stored size that is no size (the store is edited by hand at times)
    // counts as none.
    const QSize size = settings.value(optionSizeKey).toSize();
    resize(size.isValid() && !size.isEmpty() ? size : QSize(400, 300));
    move(settings.value(optionPositionKey, QPoint(200, 200)).toPoint());
    QList<int> sizes;
    for (const QVariant& size : settings.value(optionSplitterKey).toList())
        sizes << size.toInt();
    m_splitter->setSizes(sizes.isEmpty() ? QList<int>{150, 250} : sizes);
}

void Dialog::writeSettings() {
    QSettings settings;
    settings.beginGroup(optionSettingsGroup);
    settings.setValue(optionSizeKey, size());
    settings.setValue(optionPositionKey, pos());
    QVariantList sizes;
    for (int size : m_splitter->sizes())
        sizes << size;
    settings.setValue(optionSplitterKey, sizes);
    if (m_action)
        m_action->setEnabled(true);
}

} // namespace zeb::qt::gui::option
