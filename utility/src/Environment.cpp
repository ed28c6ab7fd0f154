#include "util/Environment.h"

#include "orvoutil/Log.h"
#include "orvoutil/process/SystemConfig.h"

#include <QProcess>

namespace util {

namespace {

// Deeper than any real nesting of variables; beyond it they refer to each
// other without end.
constexpr int maximumDepth = 16;

// Expands against the Config, then the result against the environment; true
// when either pass replaced something.
bool expandOnce(const std::string& text, const Config& config, const Environment& environment,
                std::string& result) {
    std::string configured;
    const bool byConfig = config.resolveVariables(text, &configured);
    const bool byEnvironment = environment.resolveVariables(configured, &result);
    return byConfig || byEnvironment;
}

std::string expand(const std::string& text, const Config& config, const Environment& environment, int depth);

// A text without a complete "#...#" group: expanded until nothing more resolves.
std::string expandPlain(const std::string& text, const Config& config, const Environment& environment,
                        int depth) {
    std::string expanded;
    if (!expandOnce(text, config, environment, expanded))
        return text;
    if (depth == maximumDepth) {
        orvoutil::Log::singleton() << orvoutil::Log::Warning
                                   << "Variables refer to each other without end in \"" << text
                                   << "\"; expansion stopped." << '\n';
        return expanded;
    }
    return expand(expanded, config, environment, depth + 1);
}

std::string expand(const std::string& text, const Config& config, const Environment& environment, int depth) {
    std::size_t open = text.find('#');
    std::size_t close = open == std::string::npos ? open : text.find('#', open + 1);
    if (close == std::string::npos)
        return expandPlain(text, config, environment, depth);

    std::string result = text.substr(0, open);
    while (true) {
        bool chosen = false;
        std::size_t start = open + 1;
        while (!chosen && start <= close) {
            std::size_t bar = text.find('|', start);
            if (bar == std::string::npos || bar > close)
                bar = close;
            std::string expanded;
            if (expandOnce(text.substr(start, bar - start), config, environment, expanded)) {
                result += expand(expanded, config, environment, depth + 1);
                chosen = true;
            }
            start = bar + 1;
        }
        // The literal part runs to the next group; an unmatched '#' is part of it.
        const std::size_t nextOpen = text.find('#', close + 1);
        const std::size_t nextClose = nextOpen == std::string::npos ? nextOpen : text.find('#', nextOpen + 1);
        const std::size_t end = nextClose == std::string::npos ? text.size() : nextOpen;
        const std::string literal = text.substr(close + 1, end - close - 1);
        result += chosen ? expand(literal, config, environment, depth + 1) : literal;
        if (nextClose == std::string::npos)
            return result;
        open = nextOpen;
        close = nextClose;
    }
}

} // namespace

Environment::Environment(bool withProcessEnvironment) {
    if (!withProcessEnvironment)
        return;
    const QStringList variables = QProcess::systemEnvironment();
    for (const QString& variable : variables) {
        const qsizetype equals = variable.indexOf(u'=');
        if (equals < 0)
            continue;
        setValue(variable.left(equals).toStdString(), variable.mid(equals + 1).toStdString());
    }
    merge(orvoutil::process::SystemConfig::singleton(), true);
}

void Environment::toQStringList(QStringList& list) const {
    list.clear();
    for (const_iterator it = begin(); it != end(); ++it)
        list.append(QString::fromStdString(keyFromIterator(it) + "=" + valueFromIterator(it)));
}

std::string Environment::resolveVariables(const std::string& text, const Config& config,
                                          const Environment& environment) {
    return expand(text, config, environment, 0);
}

Environment Environment::resolveVariables(const Config& config, const Environment& environment) const {
    Environment resolved;
    for (const_iterator it = begin(); it != end(); ++it)
        resolved.setValue(keyFromIterator(it), resolveVariables(valueFromIterator(it), config, environment));
    return resolved;
}

} // namespace util
