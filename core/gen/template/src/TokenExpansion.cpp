#include "orvogen/gen/TokenExpansion.h"

#include "DevicePlaceholders.h"
#include "orvogen/gen/CParameterName.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvoutil/Log.h"

#include <optional>

namespace orvogen::gen {

using orvoutil::Log;
using session::CodegenSession;

namespace {

constexpr std::string::size_type notFound = std::string::npos;

void warnOfUnknownToken(const std::string& token) {
    Log::singleton() << Log::Warning << "Unknown token \"" << token
                     << "\" found in code template. Replaced token by an empty string." << '\n';
}

// Only a comment that names a block's variables can run on past its first closer.
bool namesBlockVariables(const std::string& text) {
    return text.find("$in") != notFound || text.find("$out") != notFound || text.find("$state") != notFound;
}

// What a reference stands for: the parameters of the block's own functions,
// or, in code expanded in place, the expressions of the token map.
std::optional<std::string> replacementOf(const std::string& kind, const std::string& name,
                                         CodegenSession& session) {
    const CodegenSession::TokenMap& tokens = session.getTokenMap();
    if (session.isInlineExpansion()) {
        for (const auto& [key, entry] : tokens) {
            if (key == "state" && kind == "state")
                return entry.second + "." + name;
            if (key == name && (kind == "in" || kind == "out"))
                return entry.second;
            if (key == name && kind == "type")
                return entry.first;
        }
        return std::nullopt;
    }
    if (kind == "state")
        return "state->" + name;
    if (kind == "in")
        return cParameterName(name);
    if (kind == "out")
        return "*" + cParameterName(name);
    if (kind == "type") {
        const auto entry = tokens.find(name);
        if (entry != tokens.end())
            return entry->second.first;
    }
    return std::nullopt;
}

// Replaces every reference $kind("name") of the expression; a reference
// nothing stands for is removed with a warning. False when a reference is
// malformed.
bool resolveReferences(std::string& expression, CodegenSession& session) {
    for (std::string::size_type dollar = expression.find('$'); dollar != notFound;) {
        const std::string::size_type open = expression.find("(\"", dollar);
        const std::string::size_type close = open == notFound ? notFound : expression.find("\")", open + 2);
        if (close == notFound)
            return false;
        const std::string kind = expression.substr(dollar + 1, open - dollar - 1);
        const std::string name = expression.substr(open + 2, close - open - 2);
        const std::optional<std::string> replacement = replacementOf(kind, name, session);
        const std::string written = replacement.value_or(std::string());
        expression.replace(dollar, close + 2 - dollar, written);
        if (!replacement)
            warnOfUnknownToken(expression);
        // As for tokens, what replaces a reference is not resolved again.
        dollar = expression.find('$', dollar + written.size());
    }
    return true;
}

// Where the comment opened at `begin` ends: a token at the first closer
// after it that follows a "*"; a comment that names no block variable at its
// first closer. A backslash before a closer is removed and escapes it.
struct CommentEnd {
    // notFound when no closer fits.
    std::string::size_type closer;
    bool ordinary;
};

CommentEnd commentEnd(std::string& text, std::string::size_type begin) {
    std::string::size_type end = text.find("*/", begin);
    while (end != notFound) {
        if (text[end - 1] == '\\') {
            text.erase(end - 1, 1);
            end = text.find("*/", end + 1);
        } else if (text[end - 1] == '*') {
            return {end, false};
        } else if (!namesBlockVariables(text.substr(begin, end - begin))) {
            return {end, true};
        } else {
            end = text.find("*/", end + 2);
        }
    }
    return {notFound, false};
}

// What the token from `begin` to the closer at `end` is replaced by: the
// resolved expression, or nothing for an empty comment and, with a warning,
// for an empty or malformed token.
std::string replacementOfToken(const std::string& text, std::string::size_type begin,
                               std::string::size_type end, CodegenSession& session) {
    if (end == begin + 2)
        return std::string();
    const std::string tokenText = text.substr(begin + 2, end - begin - 3);
    if (tokenText.empty()) {
        Log::singleton() << Log::Warning
                         << "Empty token found in code template. Replaced token by an empty string." << '\n';
        return std::string();
    }
    std::string expression = tokenText;
    // A long token ends in an empty comment; its default goes with it.
    if (text.compare(end - 2, 2, "/*") == 0) {
        const std::string::size_type closer = tokenText.find("*/");
        if (closer == notFound) {
            warnOfUnknownToken(tokenText);
            return std::string();
        }
        expression.resize(closer);
    }
    const std::string written = expression;
    if (!resolveReferences(expression, session)) {
        warnOfUnknownToken(written);
        return std::string();
    }
    return expression;
}

} // namespace

std::string expandTokens(const std::string& text, const std::shared_ptr<CodegenSession>& session) {
    std::string result = device_placeholders::replace(text, *session);
    std::string::size_type position = 0;
    for (std::string::size_type begin = result.find("/*"); begin != notFound;
         begin = result.find("/*", position)) {
        if (begin > 0 && result[begin - 1] == '\\') {
            result.erase(begin - 1, 1);
            position = begin + 1;
            continue;
        }
        const CommentEnd end = commentEnd(result, begin);
        if (end.closer == notFound) {
            Log::singleton() << Log::Warning << "A code template contains a non-closed token expression!"
                             << '\n';
            break;
        }
        if (end.ordinary) {
            position = end.closer + 2;
            continue;
        }
        // The replacement is final: the token map's expressions hold project
        // text (the values of unconnected inputs), which is never scanned.
        const std::string replacement = replacementOfToken(result, begin, end.closer, *session);
        result.replace(begin, end.closer + 2 - begin, replacement);
        position = begin + replacement.size();
    }
    return result;
}

} // namespace orvogen::gen
