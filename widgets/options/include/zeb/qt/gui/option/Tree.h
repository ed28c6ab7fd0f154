#pragma once

#include <QAbstractItemModel>
#include <memory>

namespace zeb::qt::gui::option {

class Page;
class TreeItem;

// The one-column model over an options dialog's directories and pages.
// Items are added before a view shows the model: adding announces no rows.
class Tree : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit Tree(QObject* parent = nullptr);
    ~Tree() override;

    // A directory below the root; directories do not nest.
    TreeItem* addDir(const char* context, const char* text);
    // A page below `dir`, or below the root when `dir` is null.
    void addPage(Page* page, TreeItem* dir);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Null for an invalid index or a directory.
    Page* page(const QModelIndex& index) const;
    // The first page below `start` (the root when null), depth first.
    QModelIndex firstPage(TreeItem* start = nullptr) const;

private slots:
    void on_itemDataChanged(TreeItem* item);

private:
    TreeItem* itemOf(const QModelIndex& index) const;
    QModelIndex indexOf(TreeItem* item) const;
    void watch(TreeItem* item);

    std::unique_ptr<TreeItem> m_root;
};

} // namespace zeb::qt::gui::option
