#include "zeb/qt/gui/option/Tree.h"

#include "zeb/qt/gui/option/Page.h"
#include "zeb/qt/gui/option/TreeItem.h"

namespace zeb::qt::gui::option {

Tree::Tree(QObject* parent) : QAbstractItemModel(parent), m_root(std::make_unique<TreeItem>()) {}

Tree::~Tree() = default;

TreeItem* Tree::addDir(const char* context, const char* text) {
    auto* item = new TreeItem(QString::fromLatin1(context), QString::fromLatin1(text), m_root.get());
    watch(item);
    return item;
}

void Tree::addPage(Page* page, TreeItem* dir) {
    watch(new TreeItem(page, dir ? dir : m_root.get()));
}

void Tree::watch(TreeItem* item) {
    connect(item, &TreeItem::dataChanged, this, &Tree::on_itemDataChanged);
}

int Tree::columnCount(const QModelIndex&) const {
    return 1;
}

int Tree::rowCount(const QModelIndex& parent) const {
    return itemOf(parent)->childCount();
}

QModelIndex Tree::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0)
        return QModelIndex();
    TreeItem* child = itemOf(parent)->child(row);
    return child ? createIndex(row, 0, child) : QModelIndex();
}

QModelIndex Tree::parent(const QModelIndex& index) const {
    if (!index.isValid())
        return QModelIndex();
    TreeItem* parent = itemOf(index)->parent();
    if (!parent || parent == m_root.get())
        return QModelIndex();
    return createIndex(parent->row(), 0, parent);
}

QVariant Tree::data(const QModelIndex& index, int role) const {
    return index.isValid() ? itemOf(index)->data(role) : QVariant();
}

Page* Tree::page(const QModelIndex& index) const {
    return index.isValid() ? itemOf(index)->page() : nullptr;
}

QModelIndex Tree::firstPage(TreeItem* start) const {
    for (TreeItem* child : (start ? start : m_root.get())->children()) {
        if (child->page())
            return indexOf(child);
        const QModelIndex found = firstPage(child);
        if (found.isValid())
            return found;
    }
    return QModelIndex();
}

void Tree::on_itemDataChanged(TreeItem* item) {
    const QModelIndex changed = indexOf(item);
    emit dataChanged(changed, changed);
}

TreeItem* Tree::itemOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<TreeItem*>(index.internalPointer()) : m_root.get();
}

QModelIndex Tree::indexOf(TreeItem* item) const {
    QModelIndex result;
    for (TreeItem* step : item->path())
        result = index(step->row(), 0, result);
    return result;
}

} // namespace zeb::qt::gui::option
