/*
 * Builds JSON text in one string as values are appended in order. Each opened container pushes a
 * flag saying it is still empty; BeforeValue reads that flag to put a comma before every value but
 * the first, and a pending key suppresses the comma for its own value. Strings are quoted with
 * JSON escapes, and bytes that do not form valid UTF-8 are replaced one at a time by U+FFFD.
 */
#include "JsonWriter.h"

// std
#include <cstdio>

namespace {

// The length of the UTF-8 sequence at `at`, or 0 when it is not a valid one.
std::size_t Utf8Length(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are not accepted as lead bytes, as they could only begin overlong two-byte
    // forms; 0xF5 and above fall through to invalid.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    // A sequence cut short by the end of the text is invalid.
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    }
    // Overlong three- and four-byte forms, surrogates and code points past U+10FFFF.
    const unsigned char second = byte(at + 1);
    // After E0 the second byte must be at least A0, after ED at most 9F, after F0 at least 90, and
    // after F4 at most 8F.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

} // namespace

std::string CJsonWriter::Quoted(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const std::size_t length = Utf8Length(text, at);
        if (length == 0) {
            // Only the first byte of a bad sequence is replaced; scanning resumes at the next
            // byte, so "\xC3(" yields U+FFFD followed by "(".
            out += "\xEF\xBF\xBD";
            ++at;
            continue;
        }
        if (length > 1) {
            out.append(text.substr(at, length));
            at += length;
            continue;
        }
        ++at;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

void CJsonWriter::BeforeValue()
{
    // A value right after its key takes no comma and leaves the container's empty flag alone,
    // since Key already cleared it.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // At top level the stack is empty and no comma is written.
    if (!m_empty.empty()) {
        if (!m_empty.back())
            m_text += ',';
        m_empty.back() = false;
    }
}

CJsonWriter& CJsonWriter::Open(char bracket)
{
    BeforeValue();
    m_text += bracket;
    // The bracket itself counted as a value of the enclosing container through BeforeValue; the
    // new container starts empty.
    m_empty.push_back(true);
    return *this;
}

CJsonWriter& CJsonWriter::Close(char bracket)
{
    m_text += bracket;
    // A Close with no open container still writes its bracket but leaves the stack as it is.
    if (!m_empty.empty())
        m_empty.pop_back();
    return *this;
}

CJsonWriter& CJsonWriter::Key(std::string_view name)
{
    BeforeValue();
    m_text += Quoted(name) + ":";
    m_afterKey = true;
    return *this;
}

CJsonWriter& CJsonWriter::String(std::string_view text)
{
    BeforeValue();
    m_text += Quoted(text);
    return *this;
}

CJsonWriter& CJsonWriter::Number(std::int64_t number)
{
    BeforeValue();
    m_text += std::to_string(number);
    return *this;
}

CJsonWriter& CJsonWriter::Bool(bool value)
{
    BeforeValue();
    m_text += value ? "true" : "false";
    return *this;
}

CJsonWriter& CJsonWriter::Null()
{
    BeforeValue();
    m_text += "null";
    return *this;
}
