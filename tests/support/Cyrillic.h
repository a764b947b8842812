#pragma once

// std
#include <algorithm>
#include <string_view>

#ifdef QT_CORE_LIB
// Qt
#include <QString>
#endif

// Whether UTF-8 text holds a Cyrillic letter (U+0400..U+04FF, lead bytes 0xD0..0xD3): what a
// test of the English texts wants never to find.
inline bool HasCyrillic(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0xD0 && static_cast<unsigned char>(c) <= 0xD3;
    });
}

#ifdef QT_CORE_LIB
inline bool HasCyrillic(const QString& text)
{
    return HasCyrillic(text.toStdString());
}
#endif
