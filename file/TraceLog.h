#pragma once

// std
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

// What a trace record holds: one operation's whole exchange, or one probe pass's line.
enum class TraceRecordKind
{
    Operation,
    ProbePass
};

// A record's first line, without its end: the local date and time, the kind's word and `what`,
// "2026-12-13 08:31:42 operation: read /dev/ttyUSB0" or "... probe: ...". Only such a line
// begins a record; whatever follows it up to the next one is the record's.
[[nodiscard]] std::string TraceRecordHeader(TraceRecordKind kind, const std::string& what);
// The local date and time as a header shows it: "2026-12-13 08:31:42".
[[nodiscard]] std::string TraceTimeText();

// The exchange trace on disk: records appended to one file that is kept under a size. When a
// record would take it past that, the file's older half, in whole records, replaces "<file>.1"
// and the newer half stays; both are written with the safe writer of DataFile.h.
//
// Threads: safe from any thread (the probe's, the operation's).
class CTraceLog
{
public:
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    explicit CTraceLog(std::filesystem::path path, std::size_t maxBytes = kMaxBytes);

    // Empty on success, else why: a trace that cannot be kept never stops anything. A record
    // that does not begin with a header of `kind` is refused.
    std::string Append(TraceRecordKind kind, const std::string& record);
    // The last `count` records of `kind`, oldest first, from "<file>.1" and the file.
    [[nodiscard]] std::vector<std::string> LastRecords(std::size_t count,
                                                       TraceRecordKind kind) const;
    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }

private:
    std::string Rotate(std::size_t incoming); // under m_mutex

    std::filesystem::path m_path;
    std::size_t m_maxBytes;
    mutable std::mutex m_mutex; // one writer at a time, also across the rotation
};

// The trace file in the program's data folder ("trace.log"); empty when there is none.
[[nodiscard]] std::filesystem::path DefaultTracePath();
