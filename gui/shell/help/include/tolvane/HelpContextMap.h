#pragma once

#include <QString>
#include <map>

class QIODevice;

namespace tolvane {

// The help topics of the installation: each topic names a context number, and
// each number the page (a path relative to a language's help folder, with an
// optional "#anchor") that shows it. Read from a document such as
//   <helpcontext>
//     <topic id="global_variables"><main value="3" page="global_variables.html"/></topic>
//     <topic id="Trenvik Vesk"><sub name="dialog" value="1001"
//     page="devices/TrenvikVesk.html#dialog"/></topic>
//   </helpcontext>
// where "topic" elements may stand anywhere and a "sub" adds the topic
// "<id>/<name>". Values that are not positive decimal numbers, subs without a
// name and pages that leave the help folder are no entries; a later entry of
// the same topic replaces the earlier one (topics in the order they begin,
// the entries of each in theirs).
class HelpContextMap {
public:
    // As deep as elements may nest, as in the project reader.
    static constexpr int maximumDepth = 256;

    // False, leaving the map empty, for a document that does not parse or
    // nests deeper than `maximumDepth`; `errorString` then says why.
    bool read(QIODevice& document);

    // 0 when the topic has no entry.
    int context(const QString& topic) const;
    // The topic, else with the variant between "|" and the next "/" (or the
    // end) removed: "T|V/S" falls back to "T/S", "T|V" to "T".
    int contextWithFallback(const QString& topic) const;
    // Empty for a context without a page.
    QString page(int context) const;

    bool empty() const { return m_contexts.empty(); }
    // Why the last read failed; empty after one that succeeded.
    QString errorString() const { return m_error; }

private:
    void add(const QString& topic, const QString& value, const QString& page);

    std::map<QString, int> m_contexts;
    std::map<int, QString> m_pages;
    QString m_error;
};

} // namespace tolvane
