/*
 * Keeps a text trace of records in one file, with a ".1" file holding older records. Each record
 * starts with a header line "time kind: ..." and runs until the next header. Append checks the
 * record's header, then, under the mutex, rotates the file when the record would take it past the
 * limit, and appends. LastRecords reads the ".1" file before the current one, so records come out
 * oldest first, and keeps the newest `count` of one kind. Rotation and reading both cut files into
 * records with SplitRecords.
 */
#include "file/TraceLog.h"

#include "file/DataFile.h"
#include "file/DataFolder.h"
#include "model/CalendarTime.h"

// std
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// TraceRecordHeader indexes this array by a kind's value, so the words must stay in the order of
// TraceRecordKind's values.
constexpr const char* kKindWords[] = {"operation", "probe"};

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The kind of a record's header line ("2026-12-13 08:31:42 operation: ...", its whole shape from
// the line's start); nothing for any other line.
std::optional<TraceRecordKind> HeaderKind(std::string_view line)
{
    static const std::regex kHeader(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d (operation|probe): )");
    std::match_results<std::string_view::const_iterator> match;
    // match_continuous holds the pattern to the line's start, so a header quoted later in a line
    // does not start a record.
    if (!std::regex_search(line.begin(), line.end(), match, kHeader,
                           std::regex_constants::match_continuous))
        return std::nullopt;
    return match[1] == kKindWords[0] ? TraceRecordKind::Operation : TraceRecordKind::ProbePass;
}

struct Record
{
    std::optional<TraceRecordKind> kind; // none for lines before the first header
    std::string text;
};

std::vector<Record> SplitRecords(const std::string& text)
{
    std::vector<Record> records;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string_view line(text.data() + start, end - start);
        // Each line keeps its newline. A header starts a new record, and lines before the first
        // header form one record with no kind, which LastRecords never matches.
        if (const std::optional<TraceRecordKind> kind = HeaderKind(line); kind || records.empty())
            records.push_back({kind, {}});
        records.back().text += line;
        start = end;
    }
    return records;
}

std::string WriteWhole(const fs::path& path, const std::string& text)
{
    const std::string error = WriteDiskFileSafely(
        Utf8FromPath(path), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    return error.empty() ? error : Utf8FromPath(path) + ": " + error;
}

} // namespace

std::string TraceTimeText()
{
    // Nineteen characters such as "2026-12-13 08:31:42" fit the buffer.
    const std::tm local = LocalCalendarTime(std::time(nullptr));
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::string TraceRecordHeader(TraceRecordKind kind, const std::string& what)
{
    return TraceTimeText() + " " + kKindWords[static_cast<int>(kind)] + ": " + what;
}

fs::path DefaultTracePath()
{
    const fs::path folder = UserDataFolder();
    return folder.empty() ? fs::path() : folder / "trace.log";
}

CTraceLog::CTraceLog(fs::path path, std::size_t maxBytes)
    : m_path(std::move(path)), m_maxBytes(maxBytes)
{}

std::string CTraceLog::Rotate(std::size_t incoming)
{
    std::error_code error;
    const auto size = fs::file_size(m_path, error);
    // A size that cannot be read, for a file not there yet, means no rotation.
    if (error || size + incoming <= m_maxBytes)
        return {};
    std::string older;
    std::string newer;
    for (const Record& record : SplitRecords(ReadWhole(m_path)))
        (older.size() < size / 2 ? older : newer) += record.text;
    // The older half first: a failure between the two leaves a record twice, never none.
    if (std::string failed = WriteWhole(fs::path(m_path) += ".1", older); !failed.empty())
        return failed;
    // The current file keeps only the newer half, and the appended record follows it. The previous
    // ".1" content has already been replaced.
    return WriteWhole(m_path, newer);
}

std::string CTraceLog::Append(TraceRecordKind kind, const std::string& record)
{
    // Checked before the lock: the record must begin with a header of the same kind, as
    // TraceRecordHeader makes.
    if (HeaderKind(record) != kind)
        return "not a trace record of its kind";
    std::lock_guard lock(m_mutex);
    if (m_path.empty())
        return "no folder for the trace";
    std::error_code error;
    // A failure here is not returned; it shows up as the write's own error.
    fs::create_directories(m_path.parent_path(), error);
    if (std::string rotated = Rotate(record.size()); !rotated.empty())
        return rotated;
    std::ofstream out(m_path, std::ios::binary | std::ios::app);
    out << record;
    out.flush();
    return out ? std::string() : "cannot write " + Utf8FromPath(m_path);
}

std::vector<std::string> CTraceLog::LastRecords(std::size_t count, TraceRecordKind kind) const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> matching;
    // The ".1" file first, so the matching records run from oldest to newest.
    for (const fs::path& file : {fs::path(m_path) += ".1", m_path}) {
        for (Record& record : SplitRecords(ReadWhole(file))) {
            if (record.kind == kind)
                matching.push_back(std::move(record.text));
        }
    }
    if (matching.size() > count)
        matching.erase(matching.begin(),
                       matching.begin() + static_cast<std::ptrdiff_t>(matching.size() - count));
    return matching;
}
