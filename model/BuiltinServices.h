#pragma once

// std
#include <span>
#include <string_view>

// A service file that ships inside the program: its file name and its text.
struct BuiltinServiceText
{
    std::string_view fileName;
    std::string_view text;
};

// The files of resources/services, in the order the build lists them. Generated at build time,
// so the programs need no file beside them.
[[nodiscard]] std::span<const BuiltinServiceText> BuiltinServiceTexts();
