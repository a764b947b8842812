#pragma once

// std
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

// One radio operation's exchange as a supporter reads it: a header line, then one line per
// write to the radio (">") and per delivery from it ("<"), each with the milliseconds since the
// operation began and the bytes in hex, notes ("!"), and the outcome ("=").
//
//   2026-12-13 08:31:42 operation: read /dev/ttyUSB0
//        0 > 50 52 4F 47 52 41 4D
//       41 < 4B 54 5A 35 31 37
//       41 > 06
//   ...
//     1893 = done (100), block counter 101
//
// Threads: Bytes and Note from the port's reader thread and the operation's thread; Begin and
// End from the operation's thread. Lines are kept in memory: nothing touches the disk while
// bytes are on the line.
class CExchangeTrace
{
public:
    enum class Direction
    {
        ToRadio,
        FromRadio
    };

    // Starts a new record with its first line (file/TraceLog.h's TraceRecordHeader).
    void Begin(const std::string& header);
    // Ignored while no record is open.
    void Bytes(Direction direction, const std::uint8_t* data, std::uint32_t count);
    void Note(const std::string& text);
    // Closes the record with its outcome line and returns the whole record.
    std::string End(const std::string& outcome);
    [[nodiscard]] bool IsOpen();

private:
    void Line(char mark, const std::string& text); // under m_mutex

    std::mutex m_mutex; // guards everything below
    bool m_open = false;
    std::chrono::steady_clock::time_point m_began{};
    std::string m_text;
};
