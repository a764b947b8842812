/*
 * Keeps the current language in an atomic and maps Russian source texts to their English through a
 * table searched by binary search. Tr gives the source itself in Russian, else its English,
 * falling back to the source when the table has none. The locale helpers choose a language from
 * environment variables read through a callback.
 */
#include "Language.h"

#include "LanguageTable.h"

// std
#include <algorithm>
#include <atomic>
#include <string>

namespace {

// Atomic, so threads may read the language while another sets it without a data race.
std::atomic<Language> g_language{Language::Russian};

// A locale name's language: "en_US.UTF-8" -> "en", "ru" -> "ru", "C" -> "c".
std::string LanguageCode(std::string_view locale)
{
    std::string code(locale.substr(0, locale.find_first_of("_.@-")));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(c | 0x20); });
    return code;
}

} // namespace

void SetLanguage(Language language)
{
    g_language = language;
}

Language CurrentLanguage()
{
    return g_language;
}

std::optional<std::string_view> EnglishOf(std::string_view source)
{
    const auto table = EnglishTexts();
    // The binary search needs EnglishTexts sorted by source; an unsorted table would miss entries.
    const auto found = std::lower_bound(
        table.begin(), table.end(), source,
        [](const TranslatedText& entry, std::string_view key) { return entry.source < key; });
    if (found == table.end() || found->source != source)
        return std::nullopt;
    return found->english;
}

std::string_view Tr(std::string_view source)
{
    if (g_language == Language::Russian)
        return source;
    return EnglishOf(source).value_or(source);
}

bool IsEitherLanguage(std::string_view text, std::string_view source)
{
    // A missing English text is nullopt, which equals no text, so only source itself matches then.
    return text == source || text == EnglishOf(source);
}

std::optional<Language> LanguageNamed(std::string_view name)
{
    if (name == "ru")
        return Language::Russian;
    if (name == "en")
        return Language::English;
    return std::nullopt;
}

std::string_view LanguageName(Language language)
{
    return language == Language::English ? "en" : "ru";
}

Language
LanguageOfLocale(const std::function<std::optional<std::string_view>(const char* name)>& variable)
{
    // LANGUAGE is a list of preferences ("de:en:ru"); the first of ours in it wins.
    if (const auto list = variable("LANGUAGE")) {
        std::string_view rest = *list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string code = LanguageCode(rest.substr(0, colon));
            if (code == "en")
                return Language::English;
            if (code == "ru")
                return Language::Russian;
            // Without another colon the last entry has been read and the loop ends.
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const auto value = variable(name);
        // Unset or empty variables are skipped; the first non-empty one decides, and any code but
        // "en" gives Russian.
        if (value && !value->empty())
            return LanguageCode(*value) == "en" ? Language::English : Language::Russian;
    }
    return Language::Russian;
}
