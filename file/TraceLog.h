#pragma once

// std
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

// The exchange trace on disk: records (a header line at the start of a line, then indented
// lines) appended to one file that is kept under a size. When a record would take it past that,
// the file's older half, in whole records, replaces "<file>.1" and the newer half stays.
//
// Threads: safe from any thread (the probe's, the operation's).
class CTraceLog
{
public:
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    explicit CTraceLog(std::filesystem::path path, std::size_t maxBytes = kMaxBytes);

    // Empty on success, else why: a trace that cannot be kept never stops anything.
    std::string Append(const std::string& record);
    // The last `count` records whose header line contains `marker`, oldest first, from
    // "<file>.1" and the file.
    [[nodiscard]] std::vector<std::string> LastRecords(std::size_t count,
                                                       const std::string& marker) const;
    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }

private:
    std::string Rotate(std::size_t incoming); // under m_mutex

    std::filesystem::path m_path;
    std::size_t m_maxBytes;
    mutable std::mutex m_mutex; // one writer at a time, also across the rotation
};

// The trace file in the program's data folder ("trace.log"); empty when there is none.
[[nodiscard]] std::filesystem::path DefaultTracePath();
