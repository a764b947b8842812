#pragma once

#include "model/Language.h"
#include "model/RadioService.h"

// std
#include <filesystem>
#include <string>
#include <vector>

// The services the programs know: the built-in ones and the user's own files of the same
// format in <data folder>/services/*.txt. A user's file that cannot be read or parsed, or that
// names a service already known, is told and skipped; it never stops anything.

namespace Texts {
// Before the problems of a skipped file, one per line; %1: its path.
inline constexpr char kServiceFileSkipped[] =
    QT_TRANSLATE_NOOP("Texts", "Файл службы пропущен: %1");
inline constexpr char kServiceNameTaken[] =
    QT_TRANSLATE_NOOP("Texts", "служба «%1» уже есть: имена служб не должны повторяться");
} // namespace Texts

struct KnownServices
{
    std::vector<RadioService> services; // built in first, then the user's by file name
    std::vector<std::string> problems;  // per skipped file: its lines, as the user is told them
};

// <data folder>/services; empty when the environment names no home.
[[nodiscard]] std::filesystem::path UserServiceFolder();

// The built-in services and those of `userFolder` (a folder that is not there holds none).
[[nodiscard]] KnownServices LoadKnownServices(const std::filesystem::path& userFolder);
