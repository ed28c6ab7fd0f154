#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>
#include <map>

namespace tolvane::componentlibrary {

class Library;

// Shows the library's entries that the project's skill levels admit, that
// match every search word and that are not hidden modules. A device row
// stays only while some unit below it is shown; the variable device's row
// always stays.
class ItemProxy : public QSortFilterProxyModel {
    Q_OBJECT

public:
    // Admits every level.
    static constexpr int anySkill = -1;

    explicit ItemProxy(Library& source);

public slots:
    void on_deviceSkillLevelChanged(int level);
    void on_unitSkillLevelChanged(int level);
    void on_rowsInserted(const QModelIndex& parent, int first, int last);
    void on_rowsRemoved(const QModelIndex& parent, int first, int last);
    void on_filterTermChanged(const QString& term);
    void invalidate();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    static bool admits(int level, const QModelIndex& entry);
    bool matchesFilter(const QModelIndex& entry) const;
    bool hasAcceptedContent(const QModelIndex& entry) const;

    Library& m_library;
    int m_deviceSkillLevel = anySkill;
    int m_unitSkillLevel = anySkill;
    QStringList m_filterWords;
    // Answers of hasAcceptedContent until the next invalidation.
    mutable std::map<QModelIndex, bool> m_acceptCache;
};

} // namespace tolvane::componentlibrary
