/*
 * Checks that channel plans go out through ExportCsv and come back through ImportCsv. The random
 * images come from RandomShownImage and RandomImage. Each is exported in both CsvStyle values,
 * under each SeparatorGuard value, and imported onto a different random base. The result must
 * equal Overlay(base, image), so an import may change only the bytes the file carries. Other tests
 * compare the exported texts with the window layout in Skin.xml, map other programmers' generic
 * CSV by location, switch the language with LanguageGuard, feed a code page 1251 copy, and break
 * single lines through Line and ReplaceLine to check line-numbered problems.
 */
#include "file/CsvFile.h"

#include "model/Language.h"
#include "model/SettingsMapping.h"
#include "model/ShownTexts.h"
#include "model/ToneCode.h"
#include "tests/support/Cyrillic.h"
#include "tests/support/SeparatorGuard.h"

#include <gtest/gtest.h>

// std
#include <algorithm>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

namespace {

// The settings bytes Overlay takes from the shown image; every other settings byte must come
// through an import unchanged from the base.
const std::vector<std::uint8_t> kSettingOffsets = {4, 14, 15, 16, 17, 18, 19};

// Fields the grid shows take their values from `shown`, everything else from `base`.
RadioImage Overlay(const RadioImage& base, const RadioImage& shown)
{
    RadioImage image = base;
    for (int n = 0; n < kChannelCount; ++n) {
        // Only the first 15 bytes of each channel record come from the shown image; bytes 15
        // onward keep the base's, as the generic import test also checks.
        std::copy_n(shown.channels[n].bytes.begin(), 15, image.channels[n].bytes.begin());
    }
    for (std::uint8_t offset : kSettingOffsets)
        image.settings.bytes[offset] = shown.settings.bytes[offset];
    return image;
}

// Every field at a value the grid and the combos show as they are stored.
RadioImage RandomShownImage(std::mt19937& random)
{
    // Drawing tones from this table, through ParseToneCode, yields only codes the combos can name,
    // so their text reads back to the same code.
    const auto& table = ToneTextTable();
    RadioImage image;
    for (auto& channel : image.channels) {
        // Every byte is randomised first, so the bytes the setters below do not touch are random
        // too.
        for (auto& byte : channel.bytes)
            byte = static_cast<std::uint8_t>(random());
        // Whole tens of hertz: the grid shows five decimals of a megahertz.
        channel.setRxHz(10 * std::uniform_int_distribution<std::uint32_t>(0, 429496729)(random));
        channel.setTxHz(10 * std::uniform_int_distribution<std::uint32_t>(0, 429496729)(random));
        const auto code = [&] { return ParseToneCode(table[random() % table.size()]).code; };
        channel.setRxTone(code());
        channel.setTxTone(code());
        // Only 0x00 and 0xFF here, because another byte, such as power 0x01, shows as one of the
        // two choices without being reproduced by it.
        channel.setPower(random() % 2 ? 0xFF : 0x00);
        channel.setWidth(random() % 2 ? 0xFF : 0x00);
        channel.setScan(random() % 2 ? 0xFF : 0x00);
    }
    for (const SettingsField& field : SettingsFields()) {
        // An index below entryCount, turned into its byte by ByteFromSelection, is a value the
        // settings combo can show.
        const int index = static_cast<int>(random() % field.entryCount());
        image.settings.bytes[field.offset] = ByteFromSelection(field, index);
    }
    return image;
}

std::string ReadSkin()
{
    // If the file cannot be opened, nothing is copied and the result is empty, which
    // ExportUsesTheTextsOfTheWindow asserts against.
    std::ifstream in(std::string(VORLEND_SOURCE_DIR) + "/resources/skin/Skin.xml");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The line of `csv` numbered `line` (from 1), without its line end.
std::string Line(const std::string& csv, int line)
{
    std::istringstream in(csv);
    std::string text;
    // Past the last line getline extracts nothing and leaves text empty, so a line number beyond
    // the end yields "".
    for (int i = 0; i < line; ++i)
        std::getline(in, text);
    // Exported lines end in CRLF; getline splits at '\n' only, leaving the '\r' behind.
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

std::string ReplaceLine(const std::string& csv, int line, const std::string& with)
{
    std::istringstream in(csv);
    std::string out;
    std::string text;
    // Lines count from 1 and each is rejoined with a bare "\n". Unreplaced lines keep their '\r',
    // so the result mixes line ends. A line number past the end changes nothing, and replacing
    // with "" leaves an empty line rather than removing it.
    for (int i = 1; std::getline(in, text); ++i)
        out += (i == line ? with : text) + "\n";
    return out;
}

TEST(CsvFile, ExportThenImportReproducesEveryFieldAndSetting)
{
    // A fixed seed makes every failing image reproducible.
    std::mt19937 random(20261209);
    // Each pass runs under a SeparatorGuard built from one of three texts, the last a multibyte
    // UTF-8 character, so both export and import are checked under each.
    for (const std::string separator : {",", ".", "\u066B"}) {
        SeparatorGuard guard(separator);
        for (CsvStyle style : {CsvStyle::Semicolon, CsvStyle::Comma}) {
            for (int i = 0; i < 50; ++i) {
                const RadioImage shown = RandomShownImage(random);
                const RadioImage base = RandomShownImage(random);
                const std::string csv = ExportCsv(shown, style);
                // The base is a second random image, so any field the file does not carry shows up
                // as a mismatch unless it comes from the base.
                const CsvImportResult result = ImportCsv(csv, base);
                ASSERT_TRUE(result.image) << FormatCsvProblems(result.problems) << csv;
                ASSERT_EQ(*result.image, Overlay(base, shown)) << csv;
            }
        }
    }
    // Over its own image a file changes no byte, even those the texts do not pin down: a power
    // of 0x01, a frequency between tens of hertz.
    RadioImage odd = RandomShownImage(random);
    // Power 0x01 shows as one of the two choices without being either stored byte; importing the
    // file onto its own image must still keep 0x01.
    odd.channels[3].setPower(0x01);
    // 433075005 Hz is not a whole ten of hertz; the import over the same image must give back
    // exactly this value.
    odd.channels[4].setRxHz(433075005);
    const CsvImportResult result = ImportCsv(ExportCsv(odd, CsvStyle::Comma), odd);
    ASSERT_TRUE(result.image);
    EXPECT_EQ(*result.image, odd);
}

// Any image the grid shows without "Нет" standing for a code it cannot name: every 32-bit
// frequency (0 and 0xFFFFFFFF, what an erased radio holds, among them) and every squelch code
// of each kind, not only the table's.
RadioImage RandomImage(std::mt19937& random)
{
    // Starts from a shown image and widens only the frequencies and tones; the other fields keep
    // their shown values.
    RadioImage image = RandomShownImage(random);
    // Erased (0xFFFFFFFF) and zero each come a quarter of the time; otherwise a full 32-bit draw,
    // since mt19937 yields 32 bits.
    const auto hz = [&] {
        switch (random() % 4) {
        case 0:
            return std::uint32_t{0};
        case 1:
            return std::uint32_t{0xFFFFFFFF};
        default:
            return static_cast<std::uint32_t>(random());
        }
    };
    const auto code = [&] {
        for (;;) {
            // Each draw picks one of four forms of a number 0..4095: no tone, the bare number,
            // 0x2000 plus it, or 0xA000 plus it. For example, 0x2000 + 23 is 0x2017, which exports
            // as "023N" in ExportUsesTheTextsOfTheWindow.
            const std::uint16_t number = random() % 4096;
            const std::uint16_t kinds[] = {kNoTone, number,
                                           static_cast<std::uint16_t>(0x2000 + number),
                                           static_cast<std::uint16_t>(0xA000 + number)};
            const std::uint16_t value = kinds[random() % 4];
            // A code that FormatToneCode shows as "Нет" would import back as kNoTone, so it is
            // drawn again; only kNoTone itself may show that way.
            if (value == kNoTone || FormatToneCode(value) != "Нет")
                return value;
        }
    };
    for (auto& channel : image.channels) {
        channel.setRxHz(hz());
        channel.setTxHz(hz());
        channel.setRxTone(code());
        channel.setTxTone(code());
    }
    return image;
}

TEST(CsvFile, EveryImageComesBackByteExactInEveryFieldTheFileCarries)
{
    // Its own fixed seed, independent of the other tests.
    std::mt19937 random(23);
    for (const std::string separator : {",", ".", "\u066B"}) {
        SeparatorGuard guard(separator);
        for (CsvStyle style : {CsvStyle::Semicolon, CsvStyle::Comma}) {
            for (int i = 0; i < 200; ++i) {
                const RadioImage image = RandomImage(random);
                const RadioImage base = RandomShownImage(random);
                const std::string csv = ExportCsv(image, style);
                const CsvImportResult result = ImportCsv(csv, base);
                ASSERT_TRUE(result.image) << FormatCsvProblems(result.problems) << csv;
                ASSERT_EQ(*result.image, Overlay(base, image)) << csv;
            }
        }
    }
    // The erased radio's frequency is written with the hertz it has, not rounded past 32 bits.
    SeparatorGuard guard(',');
    RadioImage erased;
    erased.channels[15].setRxHz(0xFFFFFFFF);
    erased.channels[15].setTxHz(433075005);
    EXPECT_EQ(Line(ExportCsv(erased, CsvStyle::Semicolon), 17),
              "16;4294,967295;433,075005;0,0;0,0;Низкая;Узкая (N);Нет");
}

// The captions and the settings texts are the window's own, taken from its layout.
TEST(CsvFile, ExportUsesTheTextsOfTheWindow)
{
    // Captions are collected from ListHeaderItem elements in layout order and joined with ";", the
    // semicolon style's separator.
    const std::string skin = ReadSkin();
    ASSERT_FALSE(skin.empty());
    std::string captions;
    const std::regex caption("<ListHeaderItem text=\"([^\"]*)\"");
    for (std::sregex_iterator it(skin.begin(), skin.end(), caption), end; it != end; ++it)
        captions += (captions.empty() ? "" : ";") + (*it)[1].str();

    RadioImage image;
    image.channels[0].setRxHz(433075000);
    image.channels[0].setTxHz(433075000);
    image.channels[0].setRxTone(kNoTone);
    // Tone 885 is shown as "88,5", tenths of a hertz with the comma of the semicolon style.
    image.channels[0].setTxTone(885);
    image.channels[0].setPower(0xFF);
    image.channels[0].setWidth(0xFF);
    image.channels[0].setScan(0xFF);
    image.channels[1].setRxTone(0x2017);
    image.channels[1].setTxTone(0xA2F2);
    const std::string csv = ExportCsv(image, CsvStyle::Semicolon);
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(Line(csv, 1).substr(3), captions);
    EXPECT_EQ(Line(csv, 2), "1;433,07500;433,07500;Нет;88,5;Высокая;Широкая (W);Да");
    // Channel 2 keeps default bytes except its tones: 0x2017 shows as "023N" and 0xA2F2 (0xA000 +
    // 754) as "754I".
    EXPECT_EQ(Line(csv, 3), "2;0,00000;0,00000;023N;754I;Низкая;Узкая (N);Нет");
    EXPECT_EQ(Line(ExportCsv(image, CsvStyle::Comma), 2),
              "1,433.07500,433.07500,Нет,88.5,Высокая,Широкая (W),Да");
    EXPECT_EQ(Line(csv, 18), "");
    EXPECT_EQ(Line(csv, 19), "Настройка;Значение");
    EXPECT_NE(csv.find("\r\n"), std::string::npos);

    // Each settings combo of the layout: its label, then its entries; every entry exports as
    // "label;entry" and that row imports as the byte of that entry.
    const std::regex combo(
        "<Label text=\"([^\"]*)\"[^>]*/>\\s*<Combo name=\"(\\w+)\">([^]*?)</Combo>");
    const std::regex item("<ListLabelElement text=\"([^\"]*)\"");
    int combos = 0;
    for (std::sregex_iterator it(skin.begin(), skin.end(), combo), end; it != end; ++it) {
        ++combos;
        const std::string label = (*it)[1];
        const std::string name = (*it)[2];
        const std::string items = (*it)[3];
        const auto& fields = SettingsFields();
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const SettingsField& f) {
            return f.comboName == name;
        });
        ASSERT_NE(field, fields.end()) << name;
        int index = 0;
        // index counts the combo's entries; each is set alone into a default image, and its
        // "label;entry" row must appear as a whole CRLF-bounded line of the export.
        for (std::sregex_iterator e(items.begin(), items.end(), item); e != end; ++e, ++index) {
            RadioImage set;
            set.settings.bytes[field->offset] = ByteFromSelection(*field, index);
            const std::string exported = ExportCsv(set, CsvStyle::Semicolon);
            EXPECT_NE(exported.find("\r\n" + label + ";" + (*e)[1].str() + "\r\n"),
                      std::string::npos)
                << label << " " << index;
        }
        // The layout's entry count must equal the field's, so no entry lacks an export text and
        // none is extra.
        EXPECT_EQ(index, field->entryCount()) << name;
    }
    // Seven combos, as many as the settings offsets Overlay copies.
    EXPECT_EQ(combos, 7);
}

TEST(CsvFile, GenericCsvOfOtherProgrammersImportsByLocation)
{
    // Locations out of order, a quoted name with a comma, quotes and a line break, and a
    // location past the 7 rows that still takes the next channel.
    const std::string csv =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
        "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\n"
        "3,RPT,438.500000,+,7.600000,TSQL,88.5,127.3,023,NN,023,Tone->Tone,FM,12.50,,High,,,,,\n"
        "0,CALL,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,\n"
        "20,LAST,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,6.25,S,Low,,,,,\n"
        "1,\"Peak, \"\"North\"\"\nsecond line\",145.600000,-,0.600000,Tone,100.0,88.5,023,NN,"
        "023,Tone->Tone,NFM,12.50,S,1.0W,,,,,\n"
        "5,DCS,440.100000,split,445.100000,DTCS,88.5,88.5,754,NR,023,Tone->Tone,FM,12.50,,"
        "5.0W,,,,,\n"
        "7,X1,433.500000,,0.000000,Cross,67.0,88.5,047,RN,023,Tone->DTCS,FM,12.50,P,5.0W,,,,,\n"
        "6,X2,433.600000,,0.000000,Cross,88.5,88.5,047,RN,131,DTCS->,FM,12.50,,5.0W,,,,,\n";
    // A random base shows that unlisted channels, bytes 15 onward of every record, and every
    // setting stay as the base has them.
    std::mt19937 random(7);
    const RadioImage base = RandomShownImage(random);
    const CsvImportResult result = ImportCsv(csv, base);
    ASSERT_TRUE(result.image) << FormatCsvProblems(result.problems);

    struct Expected
    {
        std::uint32_t rx, tx;
        ToneCode rxTone, txTone;
        std::uint8_t power, width, scan;
    };
    // Rows are sorted by Location and fill channels in that order, not by number. For example,
    // Location 1 has duplex "-" and offset 0.6, so TX is 145.6 − 0.6 = 145.0 MHz. Location 5 is
    // "split", so TX takes the offset field itself, 445.1 MHz.
    const Expected expected[] = {
        {146520000, 146520000, kNoTone, kNoTone, 0xFF, 0xFF, 0xFF},           // 0
        {145600000, 145000000, kNoTone, 1000, 0x00, 0x00, 0x00},              // 1
        {438500000, 446100000, 1273, 1273, 0xFF, 0xFF, 0xFF},                 // 3
        {440100000, 445100000, 0xA000 + 754, 0x2000 + 754, 0xFF, 0xFF, 0xFF}, // 5
        {433600000, 433600000, kNoTone, 0xA000 + 47, 0xFF, 0xFF, 0xFF},       // 6
        {433500000, 433500000, 0x2000 + 23, 670, 0xFF, 0xFF, 0xFF},           // 7
        {446006250, 446006250, kNoTone, kNoTone, 0x00, 0x00, 0x00},           // 20
    };
    for (int n = 0; n < kChannelCount; ++n) {
        const ChannelRecord& got = result.image->channels[n];
        SCOPED_TRACE(n + 1);
        // Bytes 15 onward of every channel, the ones the file never carries, must equal the
        // base's.
        EXPECT_TRUE(std::equal(got.bytes.begin() + 15, got.bytes.end(),
                               base.channels[n].bytes.begin() + 15));
        // Only seven rows exist, so channels 8 to 16 must be the base's records unchanged.
        if (n >= 7) {
            EXPECT_EQ(got, base.channels[n]);
            continue;
        }
        const Expected& e = expected[n];
        EXPECT_EQ(got.rxHz(), e.rx);
        EXPECT_EQ(got.txHz(), e.tx);
        EXPECT_EQ(got.rxTone(), e.rxTone);
        EXPECT_EQ(got.txTone(), e.txTone);
        EXPECT_EQ(got.power(), e.power);
        EXPECT_EQ(got.width(), e.width);
        EXPECT_EQ(got.scan(), e.scan);
    }
    // A generic file holds no settings section, so every setting stays the base's.
    EXPECT_EQ(result.image->settings, base.settings);
}

// Only what the exported file holds, in code page 1251: Cyrillic, "Ё", "ё" and "№".
std::string ToCp1251(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Input is assumed to be well-formed UTF-8 of at most three bytes per character; the i + 1
        // and i + 2 reads do no bounds checks.
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        char32_t u = 0;
        if ((c & 0xE0) == 0xC0) {
            u = ((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
            i += 1;
        } else {
            u = ((c & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
            i += 2;
        }
        // The Cyrillic letters А to я run contiguously from 0xC0, so U+0410 maps to 0xC0 and
        // U+044F to 0xC0 + 0x3F = 0xFF; the three exceptions take their own code page 1251 bytes.
        out += u == U'№'   ? '\xB9'
               : u == U'Ё' ? '\xA8'
               : u == U'ё' ? '\xB8'
                           : static_cast<char>(0xC0 + (u - U'А'));
    }
    return out;
}

// Sets a language for one scope and restores Russian when it ends, the language the other tests
// expect. It cannot be copied, so the restore happens once.
class LanguageGuard
{
public:
    explicit LanguageGuard(Language language) { SetLanguage(language); }
    ~LanguageGuard() { SetLanguage(Language::Russian); }
    LanguageGuard(const LanguageGuard&) = delete;
    LanguageGuard& operator=(const LanguageGuard&) = delete;
};

// A plan exported by a user of one language opens for a user of the other as the same plan;
// what is wrong in a file is told in the reader's language.
TEST(CsvFile, AFileOfEitherLanguageImportsInTheOther)
{
    SeparatorGuard separator(',');
    std::mt19937 random(41);
    for (CsvStyle style : {CsvStyle::Semicolon, CsvStyle::Comma}) {
        for (int i = 0; i < 50; ++i) {
            RadioImage image = RandomImage(random);
            image.channels[4].setRxTone(kNoTone);
            // Onto its own plan: a power byte that shows as high without being 0xFF stays.
            const bool onItself = i % 2 == 1;
            if (onItself)
                image.channels[3].setPower(0x01);
            const RadioImage base = onItself ? image : RandomShownImage(random);
            const std::string russian = ExportCsv(image, style);
            std::string english;
            {
                LanguageGuard guard(Language::English);
                english = ExportCsv(image, style);
                // The Russian file is imported while English is set, checking that the active
                // language does not limit what an import reads.
                const CsvImportResult result = ImportCsv(russian, base);
                ASSERT_TRUE(result.image) << FormatCsvProblems(result.problems) << russian;
                ASSERT_EQ(*result.image, Overlay(base, image)) << russian;
            }
            // The English export must hold no Cyrillic at all.
            ASSERT_FALSE(HasCyrillic(english)) << english;
            // Imported after the guard has restored Russian.
            const CsvImportResult result = ImportCsv(english, base);
            ASSERT_TRUE(result.image) << FormatCsvProblems(result.problems) << english;
            ASSERT_EQ(*result.image, Overlay(base, image)) << english;
        }
    }

    RadioImage image;
    image.channels[0].setRxHz(433075000);
    image.channels[0].setTxHz(433075000);
    image.channels[0].setRxTone(kNoTone);
    image.channels[0].setTxTone(kNoTone);
    image.channels[0].setPower(0x00);
    image.channels[0].setWidth(0x00);
    image.channels[0].setScan(0x00);
    std::string english;
    {
        LanguageGuard guard(Language::English);
        english = ExportCsv(image, CsvStyle::Semicolon);
        EXPECT_EQ(Line(english, 1), "\xEF\xBB\xBF"
                                    "Channel;RX freq.;TX freq.;QT/DQT (RX);"
                                    "QT/DQT (TX);TX power;Bandwidth W/N;Scan");
        EXPECT_EQ(Line(english, 2), "1;433,07500;433,07500;No;No;Low;Narrow (N);No");
        EXPECT_EQ(Line(english, 19), "Setting;Value");
        EXPECT_EQ(Line(english, 20), "TOT timer;Off");
    }
    // A file may mix them: a user edits an English file in Russian.
    const std::string mixed = ReplaceLine(english, 20, "Таймер TOT;Отключен");
    const RadioImage base = RandomShownImage(random);
    const CsvImportResult result = ImportCsv(mixed, base);
    ASSERT_TRUE(result.image) << FormatCsvProblems(result.problems);
    // Compares the optional images, so both must hold an image, and equal ones.
    EXPECT_EQ(result.image, ImportCsv(english, base).image);

    const std::string broken = ReplaceLine(english, 2, "1;433,0x500;0;No;No;Low;Narrow (N);No");
    // The same broken line is reported in whichever language is set when the file is imported and
    // its problems are formatted.
    EXPECT_EQ(FormatCsvProblems(ImportCsv(broken, image).problems),
              "Строка 2: неверная частота «433,0x500» в столбце «Частота RX»\n");
    LanguageGuard guard(Language::English);
    EXPECT_EQ(FormatCsvProblems(ImportCsv(broken, image).problems),
              "Line 2: invalid frequency «433,0x500» in column «RX freq.»\n");
    EXPECT_EQ(ImportCsv(ReplaceLine(english, 21, "SQ level;11"), image).problems.at(0).message,
              "invalid value «11» for setting «SQ level»");
}

TEST(CsvFile, AWindows1251FileImportsLikeItsUtf8Form)
{
    SeparatorGuard guard(',');
    std::mt19937 random(1251);
    const RadioImage shown = RandomShownImage(random);
    // substr(3) drops the UTF-8 byte order mark; a code page 1251 file carries none.
    const std::string utf8 = ExportCsv(shown, CsvStyle::Semicolon).substr(3);
    const std::string cp1251 = ToCp1251(utf8);
    // Guards against a file without Cyrillic, where both byte strings would be the same and the
    // second import would prove nothing.
    ASSERT_NE(cp1251, utf8);
    for (const std::string& bytes : {utf8, cp1251}) {
        const CsvImportResult result = ImportCsv(bytes, RadioImage{});
        ASSERT_TRUE(result.image) << FormatCsvProblems(result.problems);
        EXPECT_EQ(*result.image, Overlay(RadioImage{}, shown));
    }
}

TEST(CsvFile, BrokenFilesGiveLineNumberedProblemsAndNoImage)
{
    SeparatorGuard guard(',');
    RadioImage image;
    for (int n = 0; n < kChannelCount; ++n) {
        // Distinct frequencies, 25 kHz apart, make a channel row copied onto another line
        // recognisable.
        image.channels[n].setRxHz(433075000 + 25000 * n);
        image.channels[n].setTxTone(885);
    }
    const std::string good = ExportCsv(image, CsvStyle::Semicolon);
    // The smallest generic file that imports, a base for the cases that break its only row.
    const std::string generic =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
        "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power\n"
        "1,A,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W\n";
    struct Case
    {
        std::string name, bytes;
        int line;
        std::string message;
    };
    // Each case breaks one thing and names the line and a message fragment it must report. Where
    // the break shifts lines, as in "too few rows", the line given is where the reader first runs
    // into it.
    const Case cases[] = {
        {"bad number",
         ReplaceLine(good, 2, "1;433,0x500;433,07500;Нет;88,5;Высокая;Широкая (W);Да"), 2,
         "неверная частота «433,0x500» в столбце «Частота RX»"},
        {"point in a comma file",
         ReplaceLine(good, 3, "2;433.10000;433,10000;Нет;88,5;Высокая;Широкая (W);Да"), 3,
         "неверная частота"},
        {"frequency beyond 32 bits",
         ReplaceLine(good, 3, "2;4294,96730;433,10000;Нет;88,5;Высокая;Широкая (W);Да"), 3,
         "неверная частота"},
        {"unknown tone", ReplaceLine(good, 4, "3;433,1;433,1;Нет;88,5Гц;Высокая;Широкая (W);Да"), 4,
         "неизвестный код QT/DQT «88,5Гц»"},
        {"tone that shows as none",
         ReplaceLine(good, 4, "3;433,1;433,1;25,5;Нет;Высокая;Широкая (W);Да"), 4,
         "неизвестный код QT/DQT «25,5»"},
        {"unknown choice", ReplaceLine(good, 5, "4;433,1;433,1;Нет;Нет;Средняя;Широкая (W);Да"), 5,
         "неизвестное значение «Средняя» в столбце «Мощность TX»"},
        {"wrong column count", ReplaceLine(good, 6, "5;433,1;433,1;Нет;Нет;Высокая;Да"), 6,
         "ожидалось полей: 8, в строке: 7"},
        {"too few rows", ReplaceLine(good, 17, ""), 19, "нет строки канала 16"},
        {"channel twice", ReplaceLine(good, 17, Line(good, 2)), 17, "канал 1 уже был в строке 2"},
        {"garbage bytes", ReplaceLine(good, 7, "6;433\xFF\xFE\x01;"), 7, "недопустимые байты"},
        {"control character without a mark", ReplaceLine(good.substr(3), 8, "7;\x01"), 8,
         "недопустимый символ"},
        {"unclosed quote", ReplaceLine(good, 9, "8;\"433,1;433,1"), 9, "кавычка не закрыта"},
        {"quote inside a field", ReplaceLine(good, 9, "8;43\"3;433,1"), 9, "кавычка внутри"},
        {"bad setting", ReplaceLine(good, 20, "Таймер TOT;90"), 20,
         "недопустимое значение «90» настройки «Таймер TOT»"},
        {"no settings", good.substr(0, good.find("\r\n\r\n") + 2), 17, "нет раздела настроек"},
        {"not a channel table", std::string("\x89PNG\x1a\n\0\0", 8), 1, "недопустимый символ"},
        {"foreign text", "a;b;c\n1;2;3\n", 1, "Неправильный формат файла"},
        {"empty file", "", 1, "файл пуст"},
        {"unknown tone mode",
         ReplaceLine(generic, 2,
                     "1,A,146.52,,0,Foo,88.5,88.5,023,NN,023,,"
                     "FM,5.00,,5.0W"),
         2, "неизвестный режим тона «Foo»"},
        {"transmit off",
         ReplaceLine(generic, 2,
                     "1,A,146.52,off,0,,88.5,88.5,023,NN,023,,"
                     "FM,5.00,,5.0W"),
         2, "неизвестный вид сдвига «off»"},
        {"bad polarity",
         ReplaceLine(generic, 2,
                     "1,A,146.52,,0,DTCS,88.5,88.5,023,NX,023,,"
                     "FM,5.00,,5.0W"),
         2, "неверная полярность DCS «NX»"},
        {"amplitude modulation",
         ReplaceLine(generic, 2,
                     "1,A,146.52,,0,,88.5,88.5,023,NN,023,,"
                     "AM,5.00,,5.0W"),
         2, "неизвестное значение «AM» в столбце «Mode»"},
        {"missing column", "Location,Frequency,Mode\n1,146.52,FM\n", 1, "нет столбца «Duplex»"},
    };
    // Both unbroken forms import, so each failure below comes from the single edit.
    ASSERT_TRUE(ImportCsv(good, image).image);
    ASSERT_TRUE(ImportCsv(generic, image).image);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvImportResult result = ImportCsv(c.bytes, image);
        EXPECT_FALSE(result.image);
        ASSERT_FALSE(result.problems.empty());
        EXPECT_EQ(result.problems[0].line, c.line) << FormatCsvProblems(result.problems);
        // Messages are matched as fragments, so a case pins only the part it names.
        EXPECT_NE(result.problems[0].message.find(c.message), std::string::npos)
            << FormatCsvProblems(result.problems);
    }

    // Only the first problems are kept, in file order.
    std::string many = good;
    // An extra ";x" gives each of the 16 channel rows one field too many, one problem per line.
    for (int line = 2; line <= 17; ++line)
        many = ReplaceLine(many, line, Line(many, line) + ";x");
    const CsvImportResult result = ImportCsv(many, image);
    ASSERT_EQ(result.problems.size(), kMaxCsvProblems);
    EXPECT_EQ(result.problems.back().line, 11);
    EXPECT_TRUE(FormatCsvProblems(result.problems).starts_with("Строка 2: "));
}

} // namespace
