#pragma once

#include "util/Config.h"
#include "util/KeyValue.h"

#include <QStringList>
#include <string>

namespace util {

// The environment of an external process: variable name -> text.
class Environment : public KeyValue {
public:
    // With the process environment: the running process's variables, then the
    // installation-directory variables, which win over process variables of
    // the same name. Without: an empty table.
    explicit Environment(bool withProcessEnvironment = false);

    using KeyValue::resolveVariables;

    // Replaces the list by one NAME=value string per variable, in key order.
    void toQStringList(QStringList& list) const;

    // Expands the text against the Config and then the environment, again and
    // again until nothing more is replaced. "#a|b|c#" is a choice group: its
    // value is the expansion of the first alternative in which a reference
    // resolves, else empty. The text before the first group stays unexpanded;
    // the text after a group is expanded only when the group chose something.
    // Variables that refer to each other without end, or that multiply to more
    // text than any real expansion makes, stop the expansion with a warning in
    // the log; the text is then left as far as it was expanded.
    static std::string resolveVariables(const std::string& text, const Config& config,
                                        const Environment& environment);

    // A new table with this table's values expanded, in key order.
    Environment resolveVariables(const Config& config, const Environment& environment) const;
};

} // namespace util
