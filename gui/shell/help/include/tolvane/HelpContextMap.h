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
// the same topic replaces the earlier one.
class HelpContextMap {
public:
    // False, leaving the map empty, for a document that does not parse.
    bool read(QIODevice& document);

    // 0 when the topic has no entry.
    int context(const QString& topic) const;
    // The topic, else with the variant between "|" and the next "/" (or the
    // end) removed: "T|V/S" falls back to "T/S", "T|V" to "T".
    int contextWithFallback(const QString& topic) const;
    // Empty for a context without a page.
    QString page(int context) const;

    bool empty() const { return m_contexts.empty(); }

private:
    void add(const QString& topic, const QString& value, const QString& page);

    std::map<QString, int> m_contexts;
    std::map<int, QString> m_pages;
};

} // namespace tolvane
