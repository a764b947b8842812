#pragma once

// std
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Texts {

// A text with its %1, %2... (up to %9) replaced by values, in one pass: a value holding "%2" (a
// cell of a file, say) stays as it is. The language puts the values where its grammar wants them.
[[nodiscard]] inline std::string Filled(std::string_view pattern,
                                        std::initializer_list<std::string_view> values)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            text += *(values.begin() + index);
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

} // namespace Texts
