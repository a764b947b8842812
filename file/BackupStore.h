#pragma once

#include "model/RadioImage.h"

// std
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The automatic backups: after every whole read and every write, what went over the line is
// kept as a ".kt" file, so that a radio never holds data nobody kept.
//
// Folder: $XDG_DATA_HOME/vorlend/backups (default ~/.local/share/vorlend/backups) on POSIX,
// %LOCALAPPDATA%\VORLEND\backups on Windows. Names: the local date and time, then the kind,
// "2026-12-13_08-31-42-read.kt" or "...-write.kt", with "-2", "-3" before ".kt" when the same
// second repeats. Files of other names in the folder are never touched.

enum class BackupKind
{
    Read,
    Write
};

// The folder for this user and platform; empty when the environment names none (no HOME).
[[nodiscard]] std::string BackupFolder();

struct BackupSaved
{
    std::string path;  // the file written, when `error` is empty
    std::string error; // why nothing was kept: the folder or file with the system's words
};

// Writes `image` as a ".kt" file into `folder` (created when missing) with the one safe write
// of DataFile.h, named by `now` in local time and `kind`.
[[nodiscard]] BackupSaved SaveBackup(const std::string& folder, const RadioImage& image,
                                     BackupKind kind, std::time_t now);

struct BackupEntry
{
    std::string path;
    std::string file;      // the name alone
    std::string shownTime; // "2026-12-13 08:31:42"
    BackupKind kind = BackupKind::Read;
    std::time_t time = 0; // from the name, local time
    int repeat = 1;       // 2 for "-2", ...
};

// The backups in `folder`, newest first; nothing when the folder is missing.
[[nodiscard]] std::vector<BackupEntry> ListBackups(const std::string& folder);

inline constexpr int kBackupMaxAgeDays = 365;
inline constexpr std::size_t kBackupsAlwaysKept = 50;

// Removes the backups older than kBackupMaxAgeDays at `now`, never the newest
// kBackupsAlwaysKept; the number removed.
int PruneBackups(const std::string& folder, std::time_t now);

// The one policy of the backups, for the window and the command line alike: a read is kept
// whole, a write once the radio took its first frame; the backups past their age go before the
// run's first backup; a backup that cannot be written is told once per run, as
// "Резервная копия не сохранена: ..." (a folder that cannot be written stays so).
//
// Threads: one at a time.
class CBackupKeeper
{
public:
    // Into `folder`, or with none the user's (BackupFolder), looked up at each backup.
    explicit CBackupKeeper(std::optional<std::string> folder = {}) : m_folder(std::move(folder)) {}

    // Keeps `line`, what went over the line, when the operation calls for it; the text to tell
    // the user the first time a backup fails, else empty.
    [[nodiscard]] std::string Keep(const RadioImage& line, BackupKind kind, bool whole,
                                   bool frameTaken, std::time_t now);

private:
    std::optional<std::string> m_folder;
    bool m_pruned = false;
    bool m_told = false;
};
