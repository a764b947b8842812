#pragma once

#include "model/Language.h"

// The language of the user's desktop: on Linux the locale variables (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), on Windows the user's display language. English when that is English,
// Russian otherwise.
[[nodiscard]] Language UserLanguage();

// The language a program starts in: `--lang ru|en` when given (nullopt otherwise), then the
// stored choice of the window (empty when none), then the user's.
[[nodiscard]] Language StartLanguage(std::optional<Language> commandLine,
                                     std::string_view storedChoice = {});

// The value of `--lang VALUE` or `--lang=VALUE` among a program's arguments (the last one
// given), before anything else reads them: the texts of the help depend on it.
[[nodiscard]] std::optional<std::string_view> LangArgument(int argc, const char* const* argv);
