#include "file/TraceLog.h"

#include "file/DataFolder.h"

// std
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Records begin at a line that does not begin with a blank.
std::vector<std::string> SplitRecords(const std::string& text)
{
    std::vector<std::string> records;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t next = start;
        do {
            next = text.find('\n', next);
            next = next == std::string::npos ? text.size() : next + 1;
        } while (next < text.size() && text[next] == ' ');
        records.push_back(text.substr(start, next - start));
        start = next;
    }
    return records;
}

} // namespace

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
    if (error || size + incoming <= m_maxBytes)
        return {};
    const std::vector<std::string> records = SplitRecords(ReadWhole(m_path));
    std::string older;
    std::string newer;
    for (const std::string& record : records)
        (older.size() < size / 2 ? older : newer) += record;
    fs::path rotated = m_path;
    rotated += ".1";
    {
        std::ofstream out(rotated, std::ios::binary | std::ios::trunc);
        out << older;
        if (!out)
            return "cannot write " + Utf8FromPath(rotated);
    }
    std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
    out << newer;
    return out ? std::string() : "cannot write " + Utf8FromPath(m_path);
}

std::string CTraceLog::Append(const std::string& record)
{
    std::lock_guard lock(m_mutex);
    if (m_path.empty())
        return "no folder for the trace";
    std::error_code error;
    fs::create_directories(m_path.parent_path(), error);
    if (std::string rotated = Rotate(record.size()); !rotated.empty())
        return rotated;
    std::ofstream out(m_path, std::ios::binary | std::ios::app);
    out << record;
    out.flush();
    return out ? std::string() : "cannot write " + Utf8FromPath(m_path);
}

std::vector<std::string> CTraceLog::LastRecords(std::size_t count, const std::string& marker) const
{
    std::lock_guard lock(m_mutex);
    fs::path rotated = m_path;
    rotated += ".1";
    std::vector<std::string> matching;
    for (const fs::path& file : {rotated, m_path}) {
        for (std::string& record : SplitRecords(ReadWhole(file))) {
            if (record.substr(0, record.find('\n')).find(marker) != std::string::npos)
                matching.push_back(std::move(record));
        }
    }
    if (matching.size() > count)
        matching.erase(matching.begin(),
                       matching.begin() + static_cast<std::ptrdiff_t>(matching.size() - count));
    return matching;
}
