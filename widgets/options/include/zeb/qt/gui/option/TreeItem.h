#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace zeb::qt::gui::option {

class Page;

// A node of an options dialog's tree: the root, a directory (a translatable
// name) or a page. An item owns its children.
class TreeItem : public QObject {
    Q_OBJECT

public:
    // The root.
    TreeItem();
    // A directory named by `text`, translated in `context`.
    TreeItem(const QString& context, const QString& text, TreeItem* parent);
    // A page item, named by the page's window title.
    TreeItem(Page* page, TreeItem* parent);
    ~TreeItem() override;

    TreeItem* parent() const { return m_parent; }
    Page* page() const { return m_page; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    // Null for a row out of range.
    TreeItem* child(int row) const;
    const QList<TreeItem*>& children() const { return m_children; }
    // The index among the parent's children; 0 for the root, -1 when the
    // parent does not list this item.
    int row() const;
    // The items from the top-level one down to this one; empty for the root.
    QList<TreeItem*> path() const;

    // Appends without changing the child's parent.
    void addChild(TreeItem* child);
    // Removes every occurrence.
    void removeChild(TreeItem* child);
    // Leaves the old parent's children and joins the new parent's.
    void setParent(TreeItem* parent);

    // The display text: the page's title or the directory's translated name.
    QVariant data(int role) const;

    // The directories' icon, made by the first directory.
    static QIcon _directoryIcon;

signals:
    void dataChanged(TreeItem* item);

private slots:
    void translate();

private:
    TreeItem(const QString& context, const QString& text, Page* page, TreeItem* parent);

    QList<TreeItem*> m_children;
    TreeItem* m_parent = nullptr;
    QString m_context;
    QString m_text;
    Page* m_page = nullptr;
};

} // namespace zeb::qt::gui::option
