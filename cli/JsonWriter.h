#pragma once

// std
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Writes JSON text, one value after another, putting the commas and quoting the strings. Text
// that is not UTF-8 (a device's name can be anything) has its stray bytes made U+FFFD, so the
// output always parses.
class CJsonWriter
{
public:
    CJsonWriter& BeginObject() { return Open('{'); }
    CJsonWriter& EndObject() { return Close('}'); }
    CJsonWriter& BeginArray() { return Open('['); }
    CJsonWriter& EndArray() { return Close(']'); }
    // The next value is this member's.
    CJsonWriter& Key(std::string_view name);
    CJsonWriter& String(std::string_view text);
    CJsonWriter& Number(std::int64_t number);
    CJsonWriter& Bool(bool value);
    CJsonWriter& Null();
    // A member and its value.
    CJsonWriter& Field(std::string_view name, std::string_view text)
    {
        return Key(name).String(text);
    }
    CJsonWriter& Field(std::string_view name, const char* text) { return Key(name).String(text); }
    CJsonWriter& Field(std::string_view name, std::int64_t number)
    {
        return Key(name).Number(number);
    }
    CJsonWriter& Field(std::string_view name, bool value) { return Key(name).Bool(value); }

    [[nodiscard]] const std::string& Text() const { return m_text; }
    // `text` as a JSON string, quotes included.
    [[nodiscard]] static std::string Quoted(std::string_view text);

private:
    CJsonWriter& Open(char bracket);
    CJsonWriter& Close(char bracket);
    // A comma before every value but the first of its container, and none after a key.
    void BeforeValue();

    std::string m_text;
    std::vector<bool> m_empty; // per open container: nothing in it yet
    bool m_afterKey = false;
};
