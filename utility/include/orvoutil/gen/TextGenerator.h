#pragma once

#include "orvoutil/gen/GeneratedText.h"
#include "orvoutil/gen/Generator.h"

#include <memory>
#include <string>

namespace orvoutil::gen {

// A generator that builds text in memory; copies share the buffer.
class TextGenerator : public Generator {
public:
    TextGenerator() : m_buffer(GeneratedText::create()) {}

    GeneratedText& buffer() { return *m_buffer; }
    std::string generatedText() const { return m_buffer->content(); }

private:
    std::shared_ptr<GeneratedText> m_buffer;
};

} // namespace orvoutil::gen
