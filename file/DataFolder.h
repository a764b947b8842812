#pragma once

// std
#include <filesystem>
#include <string>

// The program's own folder for what it keeps between runs (backups, the exchange trace):
// $XDG_DATA_HOME/vorlend (by default ~/.local/share/vorlend) on Linux and other POSIX systems,
// %LOCALAPPDATA%\VORLEND on Windows. Empty when the environment names no home at all.
[[nodiscard]] std::filesystem::path UserDataFolder();

// A UTF-8 path as the file system takes it (wide on Windows), and back.
[[nodiscard]] std::filesystem::path PathFromUtf8(const std::string& utf8);
[[nodiscard]] std::string Utf8FromPath(const std::filesystem::path& path);
