#pragma once

// std
#include <span>
#include <string_view>

// One entry of the catalogue: a Russian source text and its English.
struct TranslatedText
{
    std::string_view source;
    std::string_view english;
};

// The catalogue's finished English translations, sorted by source (byte order). Generated at
// build time from resources/translations/*.ts, so the command line reads the window's catalogue
// without Qt.
[[nodiscard]] std::span<const TranslatedText> EnglishTexts();
