/*
 * Converts squelch codes between their stored 16-bit form and the texts of the code columns.
 * ToneTextTable builds the offered texts once for each separator and language and keeps them in a
 * map behind a mutex. FormatToneCode writes a stored code, and ParseToneCode reads typed text back
 * into a code together with a flag saying whether the text was acceptable as typed. Tones are
 * parsed through LeadingNumber and FormatFixed, so they round the same way the display does.
 */
#include "ToneCode.h"

#include "DecimalSeparator.h"
#include "Language.h"
#include "ValueText.h"

// std
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <utility>

namespace {

// Written with ',' as a placeholder that ToneTextTable replaces with the wanted separator.
const char* const kTones[] = {
    "62,5",  "67,0",  "69,3",  "71,9",  "74,4",  "77,0",  "79,7",  "82,5",  "85,4",
    "88,5",  "91,5",  "94,8",  "97,4",  "100,0", "103,5", "107,2", "110,9", "114,8",
    "118,8", "123,0", "127,3", "131,8", "136,5", "141,3", "146,2", "151,4", "156,7",
    "159,8", "162,2", "165,5", "167,9", "171,3", "173,8", "177,3", "179,9", "183,5",
    "186,2", "189,9", "192,8", "196,6", "199,5", "203,5", "206,5", "210,7", "218,1",
    "225,7", "229,1", "233,6", "241,8", "250,3", "254,1"};

const char* const kDcsCodes[] = {
    "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072",
    "073", "074", "114", "115", "116", "125", "131", "132", "134", "143", "152", "155",
    "156", "162", "165", "172", "174", "205", "223", "226", "243", "244", "245", "251",
    "261", "263", "265", "271", "306", "311", "315", "331", "343", "346", "351", "364",
    "365", "371", "411", "412", "413", "423", "431", "432", "445", "464", "465", "466",
    "503", "506", "516", "532", "546", "565", "606", "612", "624", "627", "631", "632",
    "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};

// 1 + 51 + 2 x 83 = 218 keeps the table's length tied to kToneTextCount.
static_assert(1 + std::size(kTones) + 2 * std::size(kDcsCodes) == kToneTextCount);

constexpr char kNone[] = QT_TRANSLATE_NOOP("Texts", "Нет");
// The code editor passes at most this many characters; the parse looks at no more.
constexpr std::size_t kMaxParsedChars = 19;

// The first `count` UTF-8 characters of a text.
std::string_view FirstChars(std::string_view text, std::size_t count)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Only lead bytes are counted, never continuation bytes (10xxxxxx). When the (count + 1)th
        // character starts at i, the text is cut before it; a text with no more than `count`
        // characters is returned whole.
        if ((byte & 0xC0) != 0x80 && chars++ == count)
            return text.substr(0, i);
    }
    return text;
}

std::string Dcs(unsigned number, char suffix)
{
    char text[16];
    // The digits are stored as a decimal number, so 0x2000 + 23 prints "023N".
    std::snprintf(text, sizeof text, "%03u%c", number, suffix);
    return text;
}

} // namespace

const std::vector<std::string>& ToneTextTable(char32_t separator)
{
    // Node-based, so a table handed out stays where it is when another separator's is added.
    static std::mutex mutex;
    static std::map<std::pair<char32_t, Language>, std::vector<std::string>> tables;
    const std::lock_guard lock(mutex);
    // The language is part of the key because the first entry is the translated "Нет".
    auto [at, added] = tables.try_emplace({separator, CurrentLanguage()});
    if (added) {
        const std::string written = EncodeUtf8(separator);
        std::vector<std::string>& t = at->second;
        t.reserve(kToneTextCount);
        t.emplace_back(Tr(kNone));
        for (const char* tone : kTones) {
            std::string text = tone;
            // The separator may be several bytes long in UTF-8, so the ',' is replaced, not
            // overwritten in place.
            text.replace(text.find(','), 1, written);
            t.push_back(std::move(text));
        }
        for (char suffix : {'N', 'I'}) {
            for (const char* code : kDcsCodes)
                t.push_back(std::string(code) + suffix);
        }
    }
    // std::map nodes do not move and a table is never changed after it is built, so the reference
    // stays valid after the lock is released.
    return at->second;
}

const std::vector<std::string>& ToneTextTable()
{
    return ToneTextTable(DecimalSeparatorChar());
}

std::string FormatToneCode(ToneCode code)
{
    // Any 0xFF byte means none, e.g. 0x12FF as well as 0xFFFF.
    if ((code & 0xFF) == 0xFF || (code >> 8) == 0xFF)
        return std::string(Tr(kNone));
    // The low 12 bits hold the number and the high nibble the kind; 885 with nibble 0 prints 88.5
    // with the held separator. Any other nibble gives "Нет".
    const unsigned number = code & 0x0FFFu;
    switch (code >> 12) {
    case 0xA:
        return Dcs(number, 'I');
    case 0x2:
        return Dcs(number, 'N');
    case 0x0:
        return FormatFixed(number / 10.0, 1);
    default:
        return std::string(Tr(kNone));
    }
}

ParsedTone ParseToneCode(std::string_view text)
{
    if (IsEitherLanguage(text, kNone))
        return {kNoTone, true};
    // A longer text is more than the editor lets through: never taken as typed.
    const std::string_view parsed = FirstChars(text, kMaxParsedChars);
    // A text cut to 19 characters is still parsed but never valid.
    bool valid = parsed.size() == text.size();
    const std::string separator = DecimalSeparator();
    std::string buffer;
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        const char c = parsed[i];
        if (c >= '0' && c <= '9') {
            buffer += c;
            continue;
        }
        // A separator of several bytes is copied whole, and i skips past it.
        if (parsed.substr(i).starts_with(separator)) {
            buffer += separator;
            i += separator.size() - 1;
            continue;
        }
        // "023N" gives n = 23 and the code 0x2017. Digits after a separator are ignored. An n of
        // 4095 or more wraps by n % 4096 (5000 gives base + 904) and is marked invalid.
        if (c == 'N' || c == 'I') {
            // The DCS number is the buffer's leading run of digits; at most 19 of them fit 64 bits.
            std::uint64_t n = 0;
            for (const char d : buffer) {
                if (d < '0' || d > '9')
                    break;
                n = n * 10 + static_cast<std::uint64_t>(d - '0');
            }
            const unsigned base = c == 'N' ? 0x2000u : 0xA000u;
            if (n < 4095)
                return {static_cast<ToneCode>(base + n), valid};
            return {static_cast<ToneCode>(base + n % 4096), false};
        }
        // Any other character ends the parse and makes the text invalid, but the digits read so
        // far still give the code.
        valid = false;
        break;
    }
    // A tone: rounded to one decimal first, then counted in tenths, truncated.
    const double x = LeadingNumber(buffer);
    const double rounded = LeadingNumber(FormatFixed(x, 1));
    const double tenths = std::trunc(rounded * 10.0);
    if (!(tenths < 4095.0))
        return {4094, false};
    return {static_cast<ToneCode>(tenths), valid};
}
