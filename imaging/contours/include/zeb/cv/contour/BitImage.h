#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zeb::cv::contour {

// One bit per pixel, row after row: pixel index i is bit i % 32 of word i / 32.
class BitImage {
public:
    // Sizes the image; its words are kept when the size does not change.
    void resize(int width, int height);
    void clear();

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::size_t pixelCount() const {
        return static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    }

    bool test(std::size_t index) const { return (m_words[index / 32] >> (index % 32)) & 1u; }
    void set(std::size_t index) { m_words[index / 32] |= std::uint32_t{1} << (index % 32); }
    std::uint32_t word(std::size_t wordIndex) const { return m_words[wordIndex]; }

    // Writes the pixels in index order from the first, a word at a time.
    class Writer {
    public:
        explicit Writer(BitImage& image) : m_words(image.m_words.data()) {}
        void append(bool set) {
            m_word |= std::uint32_t{set} << m_bit;
            if (++m_bit == 32)
                flush();
        }
        // Stores the last, partly filled word.
        void flush() {
            if (m_bit == 0)
                return;
            *m_words++ = m_word;
            m_word = 0;
            m_bit = 0;
        }

    private:
        std::uint32_t* m_words;
        std::uint32_t m_word = 0;
        unsigned m_bit = 0;
    };

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_words;
};

} // namespace zeb::cv::contour
