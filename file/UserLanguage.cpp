/*
 * Picks the starting language in order: a command-line value, then a stored choice, then the
 * desktop's language, which Windows gives as its UI language and other systems through a getenv
 * lookup handed to LanguageOfLocale.
 */
#include "file/UserLanguage.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#endif

Language UserLanguage()
{
#ifdef _WIN32
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_ENGLISH ? Language::English
                                                                     : Language::Russian;
#else
    return LanguageOfLocale([](const char* name) -> std::optional<std::string_view> {
        const char* value = std::getenv(name);
        if (value == nullptr)
            return std::nullopt;
        return std::string_view(value);
    });
#endif
}

Language StartLanguage(std::optional<Language> commandLine, std::string_view storedChoice)
{
    if (commandLine)
        return *commandLine;
    // A stored choice that LanguageNamed does not recognise falls through to the desktop's
    // language.
    if (const auto stored = LanguageNamed(storedChoice))
        return *stored;
    return UserLanguage();
}

std::optional<std::string_view> LangArgument(int argc, const char* const* argv)
{
    constexpr std::string_view kOption = "--lang";
    std::optional<std::string_view> value;
    // Scanning stops at "--". A later option overrides an earlier one, so "--lang ru --lang=en"
    // gives "en", and a bare "--lang" at the end is ignored.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break;
        if (argument == kOption && i + 1 < argc)
            value = argv[++i];
        else if (argument.size() > kOption.size() &&
                 argument.substr(0, kOption.size() + 1) == "--lang=")
            value = argument.substr(kOption.size() + 1);
    }
    return value;
}
