/*
 * Builds one operation's trace record in memory. Begin resets the text with a header and restarts
 * the clock. Bytes and Note append timestamped, marked lines through Line, and End adds the
 * outcome line, closes the record and hands the text back. Each public method takes m_mutex, and
 * Line relies on its caller already holding it.
 */
#include "link/ExchangeTrace.h"

#include "model/ValueText.h"

// std
#include <cstdio>
#include <utility>

void CExchangeTrace::Begin(const std::string& header)
{
    std::lock_guard lock(m_mutex);
    m_open = true;
    m_began = std::chrono::steady_clock::now();
    m_text = header + "\n";
}

void CExchangeTrace::Bytes(Direction direction, const std::uint8_t* data, std::uint32_t count)
{
    // The hex text is built before the lock is taken, so the reader thread holds the mutex only
    // for the append.
    const std::string hex = HexBytes(data, count);
    std::lock_guard lock(m_mutex);
    Line(direction == Direction::ToRadio ? '>' : '<', hex);
}

void CExchangeTrace::Note(const std::string& text)
{
    std::lock_guard lock(m_mutex);
    Line('!', text);
}

std::string CExchangeTrace::End(const std::string& outcome)
{
    std::lock_guard lock(m_mutex);
    Line('=', outcome);
    m_open = false;
    // The record is moved out, leaving m_text empty until the next Begin.
    return std::exchange(m_text, std::string());
}

bool CExchangeTrace::IsOpen()
{
    std::lock_guard lock(m_mutex);
    return m_open;
}

void CExchangeTrace::Line(char mark, const std::string& text)
{
    if (!m_open)
        return;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - m_began)
                        .count();
    char head[32];
    std::snprintf(head, sizeof head, "%8lld %c ", static_cast<long long>(ms), mark);
    m_text.append(head).append(text).append("\n");
}
