#include "zeb/qt/gui/option/TreeItem.h"

#include "zeb/qt/gui/option/Page.h"
#include "zeb/qt/translation/Manager.h"

#include <QApplication>
#include <QStyle>
#include <utility>

namespace zeb::qt::gui::option {

QIcon TreeItem::_directoryIcon;

TreeItem::TreeItem() : TreeItem(QString(), QString(), nullptr, nullptr) {}

TreeItem::TreeItem(const QString& context, const QString& text, TreeItem* parent)
    : TreeItem(context, text, nullptr, parent) {
    if (_directoryIcon.isNull()) {
        QStyle* style = QApplication::style();
        _directoryIcon.addPixmap(style->standardPixmap(QStyle::SP_DirClosedIcon));
        _directoryIcon.addPixmap(style->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Normal, QIcon::On);
    }
}

TreeItem::TreeItem(Page* page, TreeItem* parent) : TreeItem(QString(), QString(), page, parent) {}

TreeItem::TreeItem(const QString& context, const QString& text, Page* page, TreeItem* parent)
    : m_context(context), m_text(text), m_page(page) {
    setParent(parent);
    connect(&translation::Manager::singleton(), &translation::Manager::languageChanged, this,
            &TreeItem::translate);
}

TreeItem::~TreeItem() {
    for (TreeItem* child : std::exchange(m_children, {})) {
        child->m_parent = nullptr;
        delete child;
    }
    setParent(nullptr);
}

TreeItem* TreeItem::child(int row) const {
    return row >= 0 && row < m_children.size() ? m_children[row] : nullptr;
}

int TreeItem::row() const {
    return m_parent ? static_cast<int>(m_parent->m_children.indexOf(this)) : 0;
}

QList<TreeItem*> TreeItem::path() const {
    QList<TreeItem*> result;
    for (auto* item = const_cast<TreeItem*>(this); item->m_parent; item = item->m_parent)
        result.prepend(item);
    return result;
}

void TreeItem::addChild(TreeItem* child) {
    m_children.append(child);
}

void TreeItem::removeChild(TreeItem* child) {
    m_children.removeAll(child);
}

void TreeItem::setParent(TreeItem* parent) {
    if (parent == m_parent)
        return;
    if (m_parent)
        m_parent->removeChild(this);
    m_parent = parent;
    if (m_parent)
        m_parent->addChild(this);
}

QVariant TreeItem::data(int role) const {
    if (role != Qt::DisplayRole)
        return QVariant();
    if (m_page)
        return m_page->windowTitle();
    if (!m_parent)
        return QString();
    return QCoreApplication::translate(m_context.toLatin1().constData(), m_text.toLatin1().constData());
}

void TreeItem::translate() {
    emit dataChanged(this);
}

} // namespace zeb::qt::gui::option
