#include "file/DataFolder.h"

// std
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

[[maybe_unused]] std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

fs::path PathFromUtf8(const std::string& utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8FromPath(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path UserDataFolder()
{
#ifdef _WIN32
    // The wide environment: a user name outside the ANSI code page stays whole.
    const wchar_t* base = _wgetenv(L"LOCALAPPDATA");
    return base == nullptr || *base == L'\0' ? fs::path() : fs::path(base) / L"VORLEND";
#else
    // An XDG path must be absolute; a relative one is to be ignored.
    std::string base = Env("XDG_DATA_HOME");
    if (base.empty() || base.front() != '/') {
        const std::string home = Env("HOME");
        if (home.empty())
            return {};
        return PathFromUtf8(home) / ".local" / "share" / "vorlend";
    }
    return PathFromUtf8(base) / "vorlend";
#endif
}
