#pragma once

// std
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// Marks a text the user reads so that lupdate puts it into the catalogue; the text itself stays
// the Russian source. Qt defines the same macro the same way, so either may come first.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

// The language the program speaks. Russian is its own: every text is written in Russian and the
// catalogue (resources/translations) gives the English.
enum class Language
{
    Russian,
    English
};

// Chosen once at start-up, before any text is shown.
void SetLanguage(Language language);
[[nodiscard]] Language CurrentLanguage();

// The text as the user reads it: source itself in Russian, its English in English (source again
// when the catalogue has none).
[[nodiscard]] std::string_view Tr(std::string_view source);

// What the catalogue gives for source in English, whatever language is current.
[[nodiscard]] std::optional<std::string_view> EnglishOf(std::string_view source);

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

// Whether text is source in either language: what a user types or a file brings may be written
// in the other one.
[[nodiscard]] bool IsEitherLanguage(std::string_view text, std::string_view source);

// "ru" or "en" (as --lang takes it).
[[nodiscard]] std::optional<Language> LanguageNamed(std::string_view name);
[[nodiscard]] std::string_view LanguageName(Language language);

// The language of a POSIX locale: the first of LANGUAGE's entries that is English or Russian,
// else LC_ALL, LC_MESSAGES, LANG (the first one set); English only when that says "en",
// Russian otherwise (C and POSIX included). variable returns nullopt for one that is not set.
[[nodiscard]] Language
LanguageOfLocale(const std::function<std::optional<std::string_view>(const char* name)>& variable);
