#pragma once

#include <algorithm>
#include <cstddef>

namespace blocks::frame {

// A variable name or message given as a template argument ("sine"), so that
// block types that differ only in their names and one rule share one class
// template.
template <std::size_t size> struct Name {
    constexpr Name(const char (&text)[size]) { std::copy_n(text, size, chars); }

    char chars[size];
};

} // namespace blocks::frame
