/*
 * Converts between UTF-8 and UTF-16 with two Win32 calls per direction: the first measures the
 * output length, the second fills a string of exactly that length. Empty input, or a length the
 * first call rejects, gives an empty string.
 */
#pragma once

// UTF-8 <-> UTF-16 for the Win32 calls of link/: the program's texts are UTF-8, Windows' are
// UTF-16. Include after <windows.h>.

// std
#include <string>
#include <string_view>

[[nodiscard]] inline std::string ToUtf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    // An explicit input length is passed, so the count and the result hold no terminating null.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                        nullptr, nullptr);
    return result;
}

[[nodiscard]] inline std::wstring ToWide(std::string_view text)
{
    if (text.empty())
        return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        size);
    return result;
}
