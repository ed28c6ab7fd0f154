/*
 * Collects text in memory through an indenting stream that adds one tab per level; emptying the
 * text leaves the indentation as it is.
 */
#include "orvoutil/gen/GeneratedText.h"

namespace orvoutil::gen {

GeneratedText::GeneratedText() : util::oindentstream(m_text, 1) {}

std::shared_ptr<GeneratedText> GeneratedText::create() {
    return std::shared_ptr<GeneratedText>(new GeneratedText);
}

std::string GeneratedText::content() const {
    return m_text.str();
}

void GeneratedText::clearBuffer() {
    m_text.str(std::string());
}

} // namespace orvoutil::gen
