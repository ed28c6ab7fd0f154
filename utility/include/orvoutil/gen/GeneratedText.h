#pragma once

#include "util/IndentStream.h"

#include <memory>
#include <sstream>
#include <string>

namespace orvoutil::gen {

// Holds the text store so that it exists before the stream part of GeneratedText.
class GeneratedTextBase {
protected:
    std::stringstream m_text;
};

// Generated text in memory: an indenting stream (one tab per step) writing into its
// own text store.
class GeneratedText : protected GeneratedTextBase, public util::oindentstream {
public:
    static std::shared_ptr<GeneratedText> create();

    // Everything written so far.
    virtual std::string content() const;

protected:
    GeneratedText();

    // Empties the text store; the indentation state stays as it is.
    void clearBuffer();
};

} // namespace orvoutil::gen
