#include "util/Environment.h"

#include "orvoutil/Log.h"
#include "orvoutil/process/SystemConfig.h"

#include <QProcess>

namespace util {

namespace {

// Deeper than any real nesting of variables; beyond it they refer to each other
// without end.
constexpr int maximumDepth = 16;
// Far more text than any real expansion produces in all its passes together (Linux
// takes at most 128 KiB for one environment string); beyond it variables multiply
// each other.
constexpr std::size_t maximumProduced = std::size_t{1} << 20;

// One expansion of a text. Every pass counts towards both bounds; the first bound
// reached stops the whole expansion with a warning, leaving the rest as it stands.
class Expansion {
public:
    Expansion(const std::string& text, const Config& config, const Environment& environment)
        : m_text(text), m_config(config), m_environment(environment) {}

    std::string result() { return expand(m_text, 0); }

private:
    // Expands against the Config, then the result against the environment; true
    // when either pass replaced something.
    bool expandOnce(const std::string& text, std::string& result) {
        std::string configured;
        const bool byConfig = m_config.resolveVariables(text, &configured);
        const bool byEnvironment = m_environment.resolveVariables(configured, &result);
        m_produced += result.size();
        return byConfig || byEnvironment;
    }

    // False once a bound is reached, warning the first time.
    bool mayGoOn(int depth) {
        if (m_stopped)
            return false;
        if (depth <= maximumDepth && m_produced <= maximumProduced)
            return true;
        m_stopped = true;
        orvoutil::Log& log = orvoutil::Log::singleton();
        if (depth > maximumDepth)
            log << orvoutil::Log::Warning << "Variables refer to each other without end in \"" << m_text
                << "\"; expansion stopped." << '\n';
        else
            log << orvoutil::Log::Warning << "Variables in \"" << m_text << "\" expand to more than "
                << maximumProduced << " characters; expansion stopped." << '\n';
        return false;
    }

    std::string expand(const std::string& text, int depth) {
        if (!mayGoOn(depth))
            return text;
        std::size_t open = text.find('#');
        std::size_t close = open == std::string::npos ? open : text.find('#', open + 1);
        if (close == std::string::npos)
            return expandPlain(text, depth);

        std::string result = text.substr(0, open);
        while (true) {
            bool chosen = false;
            std::size_t start = open + 1;
            while (!chosen && start <= close) {
                std::size_t bar = text.find('|', start);
                if (bar == std::string::npos || bar > close)
                    bar = close;
                std::string expanded;
                if (expandOnce(text.substr(start, bar - start), expanded)) {
                    result += expand(expanded, depth + 1);
                    chosen = true;
                }
                start = bar + 1;
            }
            // The literal part runs to the next group; an unmatched '#' is part of it.
            const std::size_t nextOpen = text.find('#', close + 1);
            const std::size_t nextClose =
                nextOpen == std::string::npos ? nextOpen : text.find('#', nextOpen + 1);
            const std::size_t end = nextClose == std::string::npos ? text.size() : nextOpen;
            const std::string literal = text.substr(close + 1, end - close - 1);
            result += chosen ? expand(literal, depth + 1) : literal;
            if (nextClose == std::string::npos)
                return result;
            open = nextOpen;
            close = nextClose;
        }
    }

    // A text without a complete "#...#" group: expanded until nothing more resolves.
    std::string expandPlain(const std::string& text, int depth) {
        std::string expanded;
        if (!expandOnce(text, expanded))
            return text;
        return expand(expanded, depth + 1);
    }

    const std::string& m_text;
    const Config& m_config;
    const Environment& m_environment;
    std::size_t m_produced = 0;
    bool m_stopped = false;
};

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
    return Expansion(text, config, environment).result();
}

Environment Environment::resolveVariables(const Config& config, const Environment& environment) const {
    Environment resolved;
    for (const_iterator it = begin(); it != end(); ++it)
        resolved.setValue(keyFromIterator(it), resolveVariables(valueFromIterator(it), config, environment));
    return resolved;
}

} // namespace util
