/*
 * Filters the library tree by search words and by separate skill levels for devices and units. A
 * change of term or level, and rows coming or going in the source, lead to invalidate, which
 * empties the cache of earlier verdicts and has the rows judged again. A device is judged by what
 * lies below it, so hasAcceptedContent looks down the tree and remembers its answers.
 */
#include "tolvane/componentlibrary/ItemProxy.h"

#include "orvogen/device/model/VariableDevice.h"
#include "tolvane/componentlibrary/Library.h"
#include "tolvane/componentlibrary/LibraryItems.h"

#include <QApplication>
#include <QRegularExpression>

namespace tolvane::componentlibrary {

ItemProxy::ItemProxy(Library& source) : m_library(source) {
    setSourceModel(&source);
    setDynamicSortFilter(true);
    // The cache is keyed by source index, and inserted or removed rows can change which entry an
    // index denotes.
    connect(&source, &QAbstractItemModel::rowsInserted, this, &ItemProxy::on_rowsInserted);
    connect(&source, &QAbstractItemModel::rowsRemoved, this, &ItemProxy::on_rowsRemoved);
}

// The wait cursor shows while the whole tree is filtered anew.
void ItemProxy::invalidate() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Has to come before the base call, since the filtering that follows consults the cache.
    m_acceptCache.clear();
    QSortFilterProxyModel::invalidate();
    QApplication::restoreOverrideCursor();
}

void ItemProxy::on_deviceSkillLevelChanged(int level) {
    m_deviceSkillLevel = level;
    invalidate();
}

void ItemProxy::on_unitSkillLevelChanged(int level) {
    m_unitSkillLevel = level;
    invalidate();
}

void ItemProxy::on_rowsInserted(const QModelIndex&, int, int) {
    invalidate();
}

void ItemProxy::on_rowsRemoved(const QModelIndex&, int, int) {
    invalidate();
}

void ItemProxy::on_filterTermChanged(const QString& term) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Blanks separate words and leave no empty ones, so a term of blanks alone filters nothing
    // out.
    m_filterWords = term.split(blanks, Qt::SkipEmptyParts);
    invalidate();
}

bool ItemProxy::admits(int level, const QModelIndex& entry) {
    // A negative level switches the test off; level 1 admits entries of level 0 or 1 but not 2.
    return level < 0 || level >= entry.data(SkillLevelRole).toInt();
}

// Every word has to occur inside some keyword, ignoring case, but different words may hit
// different keywords: "add int" matches the keywords "Adder" and "uint8".
bool ItemProxy::matchesFilter(const QModelIndex& entry) const {
    const QStringList keywords = entry.data(KeywordsRole).toStringList();
    for (const QString& word : m_filterWords) {
        const bool found = std::any_of(keywords.begin(), keywords.end(), [&word](const QString& keyword) {
            return keyword.contains(word, Qt::CaseInsensitive);
        });
        if (!found)
            return false;
    }
    return true;
}

bool ItemProxy::hasAcceptedContent(const QModelIndex& entry) const {
    const auto cached = m_acceptCache.find(entry);
    if (cached != m_acceptCache.end())
        return cached->second;
    bool accepted = false;
    const int kind = entry.data(ItemTypeRole).toInt();
    if (kind == Item::ActorVariantKind) {
        accepted = admits(m_unitSkillLevel, entry) && matchesFilter(entry);
    } else if (m_library.rowCount(entry) > 0 && admits(m_deviceSkillLevel, entry)) {
        // An entry that is not a device is accepted as soon as it has rows and passes the level; a
        // device needs at least one accepted row, and the loop stops at the first.
        accepted = kind != Item::DeviceKind;
        for (int row = 0; !accepted && row < m_library.rowCount(entry); ++row)
            accepted = hasAcceptedContent(m_library.index(row, 0, entry));
    }
    m_acceptCache.emplace(entry, accepted);
    return accepted;
}

bool ItemProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const QModelIndex entry = m_library.index(sourceRow, 0, sourceParent);
    switch (entry.data(ItemTypeRole).toInt()) {
    case Item::ActorVariantKind:
        if (!admits(m_unitSkillLevel, entry) || !matchesFilter(entry))
            return false;
        break;
    case Item::DeviceKind:
        if (!admits(m_deviceSkillLevel, entry))
            return false;
        // Returns ahead of the content and hidden tests, so the variable device stays listed even
        // when no block in it matches.
        if (dynamic_cast<orvogen::device::model::VariableDevice*>(m_library.deviceForIndex(entry, nullptr)))
            return true;
        if (!hasAcceptedContent(entry))
            return false;
        break;
    default:
        break;
    }
    return !entry.data(HiddenRole).toBool();
}

} // namespace tolvane::componentlibrary
