#include "app/SingleInstanceWin32.h"
#include "app/Texts.h"

// system
#include <windows.h>

namespace {

std::wstring Widen(const char* utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), size);
    text.resize(text.size() - 1); // the terminator
    return text;
}

// The first copy may still be starting or closing: then there is no window to show.
void ShowFirstCopy(const wchar_t* windowTitle)
{
    if (HWND window = FindWindowW(nullptr, windowTitle)) {
        ShowWindow(window, SW_SHOWNORMAL);
        SetForegroundWindow(window);
    }
}

} // namespace

std::wstring InstanceMutexName()
{
    return Widen(Texts::kInstanceKey);
}

std::wstring MainWindowTitle()
{
    return Widen(Texts::kWindowTitle);
}

bool ClaimSingleInstance(const wchar_t* mutexName, const wchar_t* windowTitle)
{
    if (HANDLE existing = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, mutexName)) {
        CloseHandle(existing);
        ShowFirstCopy(windowTitle);
        return false;
    }
    // Kept open for the life of the process; the system releases it when the process ends.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, mutexName);
    // Two copies started together may both miss the mutex above; the later create sees it.
    if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        ShowFirstCopy(windowTitle);
        return false;
    }
    return true;
}
