#pragma once

#include <QString>
#include <optional>

namespace lumbrelveskprotocol {

// What the echo test makes of one received line.
struct EchoResult {
    bool matched = false;
    // The line to send back (without its carriage return); none when the
    // match did not read as a number.
    std::optional<QString> reply;
    // The line for the message log.
    QString logLine;
};

// Looks for the last `prefix` followed by two upper-case hexadecimal digits
// in the line (the prefix is a pattern: its "." matches any character) and
// answers "MAB1.0=XX" with XX one more than the digits' value, modulo 63.
EchoResult echoTest(const QString& line, const QString& prefix);

// The displayed line of a received chunk: one trailing line feed, then one
// trailing carriage return removed.
QString receivedLine(const QByteArray& chunk);

} // namespace lumbrelveskprotocol
