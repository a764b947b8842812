/*
 * Keeps the automatic backups as ".kt" files named by local time and kind. SaveBackup writes the
 * encoded image under the first free name, and ListBackups parses the names back into entries,
 * newest first. PruneBackups uses that order to delete old files beyond the newest ones.
 * CBackupKeeper ties these together with two per-run flags: one so pruning happens once, before
 * the first save, and one so a failure is reported only once.
 */
#include "BackupStore.h"
#include "DataFolder.h"

#include "DataFile.h"
#include "FileTexts.h"
#include "KtFile.h"
#include "model/CalendarTime.h"

// std
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

namespace fs = std::filesystem;

constexpr const char* kKindNames[] = {"read", "write"};

// "2026-12-13_08-31-42-read" or "...-read-2" (".kt" stripped) into an entry.
bool ParseName(const std::string& stem, BackupEntry& entry)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    // %n stores how many characters the prefix used. Requiring 20 forces the exact
    // "YYYY-MM-DD_hh-mm-ss-" shape: "2026-12-13_08-31-42-read" uses 20 and leaves "read", while a
    // one-digit field such as "8" gives a smaller count and is refused.
    if (std::sscanf(stem.c_str(), "%4d-%2d-%2d_%2d-%2d-%2d-%n", &year, &month, &day, &hour, &minute,
                    &second, &used) != 6 ||
        used != 20)
        return false;
    std::string rest = stem.substr(20);
    entry.repeat = 1;
    // A trailing "-N" is the repeat number, and only 2 or more is valid because the first file of
    // a second has no suffix. "write-3" gives repeat 3 and kind "write", and "read-" with no
    // digits is refused. The six-digit cap keeps atoi within int.
    if (const auto dash = rest.find('-'); dash != std::string::npos) {
        const std::string number = rest.substr(dash + 1);
        if (number.empty() || number.size() > 6 ||
            !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        entry.repeat = std::atoi(number.c_str());
        if (entry.repeat < 2)
            return false;
        rest.resize(dash);
    }
    if (rest == kKindNames[0])
        entry.kind = BackupKind::Read;
    else if (rest == kKindNames[1])
        entry.kind = BackupKind::Write;
    else
        return false;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // -1 lets mktime decide daylight saving for that local time. mktime returns -1 for a time it
    // cannot represent, and the name is then refused below.
    local.tm_isdst = -1;
    entry.time = std::mktime(&local);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    entry.shownTime = shown;
    return entry.time != static_cast<std::time_t>(-1);
}

} // namespace

std::string BackupFolder()
{
    const fs::path data = UserDataFolder();
    return data.empty() ? std::string() : Utf8FromPath(data / "backups");
}

BackupSaved SaveBackup(const std::string& folder, const RadioImage& image, BackupKind kind,
                       std::time_t now)
{
    BackupSaved saved;
    if (folder.empty()) {
        saved.error =
            Tr(QT_TRANSLATE_NOOP("Texts", "нет папки для резервных копий (не задан HOME)"));
        return saved;
    }
    std::error_code error;
    // With an error_code, a folder that already exists is not an error; only a real failure stops
    // the save.
    fs::create_directories(PathFromUtf8(folder), error);
    if (error) {
        saved.error = folder + ": " + error.message();
        return saved;
    }
    const std::tm local = LocalCalendarTime(now);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    const std::string stem = std::string(stamp) + "-" + kKindNames[static_cast<int>(kind)];
    // Tries "stem.kt", then "stem-2.kt", "stem-3.kt" and so on. It gives up with "занято" only
    // when a name with a repeat above 1000 is also taken.
    for (int repeat = 1;; ++repeat) {
        const std::string name = stem + (repeat > 1 ? "-" + std::to_string(repeat) : "") + ".kt";
        const fs::path path = PathFromUtf8(folder) / name;
        // exists() with an error_code returns false on failure, so the error is tested separately;
        // a failed probe ends the save rather than overwriting.
        if (fs::exists(path, error) || error) {
            if (error || repeat > 1000) {
                saved.error = Utf8FromPath(path) + ": " +
                              (error ? error.message()
                                     : std::string(Tr(QT_TRANSLATE_NOOP("Texts", "занято"))));
                return saved;
            }
            continue;
        }
        const KtFileBytes bytes = EncodeKtFile(image);
        saved.error = WriteDiskFileSafely(Utf8FromPath(path), bytes);
        if (saved.error.empty())
            saved.path = Utf8FromPath(path);
        else
            saved.error = Utf8FromPath(path) + ": " + saved.error;
        return saved;
    }
}

std::vector<BackupEntry> ListBackups(const std::string& folder)
{
    std::vector<BackupEntry> entries;
    std::error_code error;
    if (folder.empty())
        return entries;
    // A missing or unreadable folder sets the error before the first step, so the list is empty.
    // An error while stepping ends the listing with the entries found so far.
    for (fs::directory_iterator it(PathFromUtf8(folder), error), end; !error && it != end;
         it.increment(error)) {
        const fs::path& path = it->path();
        BackupEntry entry;
        // Anything that is not a regular ".kt" file with a parsable name is skipped and never
        // touched.
        if (path.extension() != ".kt" || !it->is_regular_file(error) ||
            !ParseName(Utf8FromPath(path.stem()), entry))
            continue;
        entry.path = Utf8FromPath(path);
        entry.file = Utf8FromPath(path.filename());
        entries.push_back(std::move(entry));
    }
    // Newer time first, then the higher repeat (the later save in the same second), then the file
    // name in descending order. For example, "...-write.kt" comes before "...-read.kt" of the same
    // second.
    std::sort(entries.begin(), entries.end(), [](const BackupEntry& a, const BackupEntry& b) {
        if (a.time != b.time)
            return a.time > b.time;
        if (a.repeat != b.repeat)
            return a.repeat > b.repeat;
        return a.file > b.file;
    });
    return entries;
}

int PruneBackups(const std::string& folder, std::time_t now)
{
    const std::vector<BackupEntry> entries = ListBackups(folder);
    // With 365 days this is now minus 31,536,000 seconds; only files stamped strictly earlier are
    // removed.
    const std::time_t limit = now - static_cast<std::time_t>(kBackupMaxAgeDays) * 24 * 60 * 60;
    int removed = 0;
    // Starting at index kBackupsAlwaysKept of the newest-first list spares the newest files
    // whatever their age. A removal that fails is neither counted nor reported.
    for (std::size_t i = kBackupsAlwaysKept; i < entries.size(); ++i) {
        std::error_code error;
        if (entries[i].time < limit && fs::remove(PathFromUtf8(entries[i].path), error))
            ++removed;
    }
    return removed;
}

std::string CBackupKeeper::Keep(const RadioImage& line, BackupKind kind, bool whole,
                                bool frameTaken, std::time_t now)
{
    // Whole operations are always kept. A partial read is never kept, and a partial write only
    // once the radio took its first frame.
    if (!whole && (kind == BackupKind::Read || !frameTaken))
        return {};
    const std::string folder = m_folder ? *m_folder : BackupFolder();
    // std::exchange returns the old flag, so only the first Keep of the run prunes, and it does so
    // before its own file is written.
    if (!std::exchange(m_pruned, true))
        PruneBackups(folder, now);
    const BackupSaved saved = SaveBackup(folder, line, kind, now);
    // Success returns empty. Because of the short-circuit, m_told is set only by the first
    // failure, so later failures return empty too.
    if (saved.error.empty() || std::exchange(m_told, true))
        return {};
    return std::string(Tr(Texts::kBackupNotSaved)) + saved.error;
}
